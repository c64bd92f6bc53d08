// The weapon choice and the rocket supply.
#include <algorithm>

#include "engine/ads/ad_network.h"
#include "engine/analytics/analytics.h"
#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"
#include "game/weapons/shot_controller.h"

namespace bf {
namespace {

void show(const Ref<ui::Image>& image, const ui::Sprite& sprite) {
    if (ui::Image* i = image.get()) i->sprite = sprite;
}

}  // namespace

// False without a scene, an ad network or a loaded video. ShowRewardedVideo asks canShow instead,
// so a video reported here may still be refused there.
bool rewardedVideoLoaded(const UiController& ui) {
    const auto* network = ui.scene() ? ui.scene()->service<ads::AdNetwork>() : nullptr;
    return network && network->isLoaded(ads::kRewardedVideo);
}

// Brings the display in line with the stored weapon. An unset type becomes an empty string, which
// matches neither branch, and ShowWeaponOptions ignores it too.
void UiController::ShowWeaponChoice() {
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Rocket") {
        show(selectWeaponImg, rocketSprite);
        setActive(WeaponTypeTMP, true);
        RefreshRocketCount();
        setActive(SpheraTMP, false);
    } else if (currentWeaponType == "Sphere") {
        setActive(WeaponTypeTMP, false);
        show(selectWeaponImg, spheraSprite);
        setActive(SpheraTMP, true);
    }
    ShowWeaponOptions(currentWeaponType);
}

// One of the two arrows is active at a time: the left one for the rocket, the right one for the
// sphere. An unknown type changes nothing.
void UiController::ShowWeaponOptions(const std::string& t) {
    if (t != "Sphere" && t != "Rocket") return;
    const bool sphere = t == "Sphere";
    setActive(SphereOption, sphere);
    setActive(RocketOption, !sphere);
    setActive(ChangeLeftWeaponBtn, !sphere);
    setActive(ChangeRightWeaponBtn, sphere);
    setActive(SpheraTMP, sphere);
}

void UiController::ShowWeaponName() {
    auto* loc = scene()->service<text::Localization>();
    if (!loc) return;
    if (data->WeaponType == "Sphere") {
        // The stored type is "Sphere", but the phrase is looked up as "Ball"; changing one does
        // not change the other.
        weaponDisplayName = loc->translate("Ball");
        loc->setToken(PhysicsTypeName, weaponDisplayName);
        loc->setToken(WeaponTypeToken, weaponDisplayName);
    } else if (data->WeaponType == "Rocket") {
        weaponDisplayName = loc->translate("Rocket");
        loc->setToken(WeaponTypeToken, weaponDisplayName);
        loc->setToken(PhysicsTypeName, weaponDisplayName);
    }
    // Runs after both tokens are set, so that no text is refreshed with the previous weapon's
    // name.
    loc->refreshAll();
}

// Switches only from the rocket; with the sphere already chosen, or no type stored, the weapon
// stays, yet the record is still saved and the texts refreshed. currentWeaponType keeps the type
// read before the switch.
void UiController::SelectSphere() {
    PlayOkClick();
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Rocket") {
        data->WeaponType = "Sphere";
        show(selectWeaponImg, spheraSprite);
        setActive(WeaponTypeTMP, false);
        setActive(BuyRocketsBtn, false);
    }
    CommitSettings();
    ShowWeaponName();
    ShowWeaponOptions(data->WeaponType.value_or(""));
}

void UiController::SelectRocket() {
    PlayOkClick();
    currentWeaponType = data->WeaponType.value_or("");
    if (currentWeaponType == "Sphere") {
        data->WeaponType = "Rocket";
        show(selectWeaponImg, rocketSprite);
        setActive(WeaponTypeTMP, true);
        RefreshRocketCount();
    }
    // Has to follow the change of WeaponType, because the shot controller learns of it from the
    // saved file.
    CommitSettings();
    ShowWeaponName();
    ShowWeaponOptions(data->WeaponType.value_or(""));
}

// The flag and the save belong together: without the save the shot controller would read old
// values, without the flag it would not be told to read again.
void UiController::CommitSettings() {
    // The shot controller reads the file again before its next shot.
    if (ShotController* shot = shotControllerScript.get()) shot->changeData = true;
    GameData::Save(*data);
}

void UiController::RefreshRocketCount() {
    if (ui::Text* text = WeaponTypeTMP.get()) text->text = std::to_string(data->RocketCount);
}

// buyRocketStatus is raised even when no video is ready. PollRewardedVideo sees it and calls back
// here later, so the button can still appear once a video has loaded.
void UiController::CheckRocketSupply() {
    if (data->WeaponType != "Rocket" || data->RocketCount > 0) return;
    buyRocketStatus = true;
    if (rewardedVideoLoaded(*this)) setActive(BuyRocketsBtn, true);
}

// Handles two separate rewards in one call. The search keeps an open level from being added twice,
// and UnlockLevel also requires rewardedSeen; the rocket refill depends on buyRocketStatus alone.
void UiController::GrantReward(int32_t levelIndex) {
    const auto& open = data->LvlAvailabilityList;
    if (!open || std::find(open->begin(), open->end(), levelIndex) == open->end())
        UnlockLevel(levelIndex);
    // The network repeats its notifications for one video: the flag makes it one refill.
    if (!buyRocketStatus) return;
    rocketsGranted = true;
    buyRocketStatus = false;
    // Adds to what is there instead of replacing it: with a limit of 10, a count of 0 becomes 10
    // and a count of 2 becomes 12.
    data->RocketCount += data->RocketLimit;
    setActive(BuyRocketsBtn, false);
    RefreshRocketCount();
    analytics::send("buy_rocket");
}

// Hides the button only. buyRocketStatus is untouched, so a refill already offered can still be
// granted.
void UiController::HideRocketOffer() {
    setActive(BuyRocketsBtn, false);
    RefreshRocketCount();
}

}  // namespace bf
