// The weapon choice and the rocket supply.
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"
#include "game/weapons/shot_controller.h"

namespace bf {

void UiController::ShowWeaponChoice() {
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Rocket") {
        setActive(WeaponTypeTMP, true);
        RefreshRocketCount();
        setActive(SpheraTMP, false);
    } else if (currentWeaponType == "Sphere") {
        setActive(WeaponTypeTMP, false);
        setActive(SpheraTMP, true);
    }
    ShowWeaponOptions(currentWeaponType);
}

void UiController::ShowWeaponOptions(const std::string& t) {
    if (t != "Sphere" && t != "Rocket") return;
    const bool sphere = t == "Sphere";
    setActive(ChangeLeftWeaponBtn, !sphere);
    setActive(ChangeRightWeaponBtn, sphere);
    setActive(SpheraTMP, sphere);
}

void UiController::SelectSphere() {
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Rocket") {
        data->WeaponType = "Sphere";
        setActive(WeaponTypeTMP, false);
        setActive(BuyRocketsBtn, false);
    }
    CommitSettings();
    ShowWeaponOptions(data->WeaponType.value_or(""));
}

void UiController::SelectRocket() {
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Sphere") {
        data->WeaponType = "Rocket";
        setActive(WeaponTypeTMP, true);
        RefreshRocketCount();
    }
    CommitSettings();
    ShowWeaponOptions(data->WeaponType.value_or(""));
}

void UiController::CommitSettings() {
    if (ShotController* shot = shotControllerScript.get()) shot->changeData = true;
    GameData::Save(*data);
}

void UiController::RefreshRocketCount() {
    if (ui::Text* text = WeaponTypeTMP.get()) text->text = std::to_string(data->RocketCount);
}

void UiController::CheckRocketSupply() {
    if (data->WeaponType == "Rocket" && data->RocketCount <= 0) buyRocketStatus = true;
}

}  // namespace bf
