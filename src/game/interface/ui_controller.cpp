#include "game/interface/ui_controller.h"

namespace bf {

void UiController::onStart() { data = GameData::Load(); }

void UiController::RefreshRocketCount() { rocketCountText = std::to_string(data->RocketCount); }

}  // namespace bf
