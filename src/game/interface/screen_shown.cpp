#include "game/interface/screen_shown.h"

#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"

namespace bf {

std::string_view screenShown(const UiController& ui) {
    // Panels shown over others come first.
    if (isActive(ui.AgePanel)) return "age";
    if (isActive(ui.GDPRPanel) || isActive(ui.GDPRYesPanel) || isActive(ui.GDPRNoPanel)) return "consent";
    if (isActive(ui.HelpDestrLvlPanel)) return "help";
    if (isActive(ui.OptionPanel)) return "options";
    if (isActive(ui.PhysicsPanel)) return "physics";
    if (isActive(ui.ControlPanel)) return "playing";
    if (isActive(ui.LvlPanel)) return "levels";
    if (isActive(ui.MenuPanel)) return "menu";
    return "none";
}

}  // namespace bf
