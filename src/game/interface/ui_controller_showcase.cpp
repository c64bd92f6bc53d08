// The controller's calls into the menu showcase.
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"

namespace bf {

// The showcase switches between the menu camera and the game camera itself;
// until a scene has one, the controller switches them.
void startShowcase(UiController& ui, bool /*createBuilding*/) {
    setActive(ui.menuCamera, true);
    setActive(ui.mainCamera, false);
}

void stopShowcase(UiController& ui) {
    setActive(ui.menuCamera, false);
    setActive(ui.mainCamera, true);
}

}  // namespace bf
