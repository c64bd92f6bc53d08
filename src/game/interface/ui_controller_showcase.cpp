// The controller's calls into the menu showcase.
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"
#include "game/menu/menu_actions.h"

namespace bf {

// The showcase switches between the menu camera and the game camera itself.
void startShowcase(UiController& ui, bool createBuilding) {
    if (MenuActions* showcase = ui.MenuActionsScript.get()) showcase->StartShowcase(createBuilding);
}

void stopShowcase(UiController& ui) {
    if (MenuActions* showcase = ui.MenuActionsScript.get()) showcase->StopShowcase();
}

}  // namespace bf
