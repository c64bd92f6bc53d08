#include "game/interface/ui_controller.h"

#include "engine/platform/culture.h"
#include "engine/platform/version.h"
#include "game/state/version_upgrade.h"

namespace bf {

void UiController::onStart() {
    data = GameData::Load();
    CheckVersionUpgrade();
}

void UiController::CheckVersionUpgrade() {
    auto result = bf::CheckVersionUpgrade(platform::appVersion(), platform::currentCulture(), data);
    if (result.appVersionNumber) appVersionNumber = *result.appVersionNumber;
}

void UiController::RefreshRocketCount() { rocketCountText = std::to_string(data->RocketCount); }

}  // namespace bf
