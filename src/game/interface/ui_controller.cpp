#include "game/interface/ui_controller.h"

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/culture.h"
#include "engine/platform/version.h"
#include "engine/ui/graphics.h"
#include "game/buildings/vocabulary.h"
#include "game/state/version_upgrade.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"

namespace bf {
namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void UiController::onStart() {
    data = GameData::Load();
    CheckVersionUpgrade();
    CheckRocketSupply();
    poolScript = PoolGO ? PoolGO->get<bf::PoolGO>() : nullptr;
    shotControllerScript = mainCamera ? mainCamera->get<ShotController>() : nullptr;
}

void UiController::CheckVersionUpgrade() {
    auto result = bf::CheckVersionUpgrade(platform::appVersion(), platform::currentCulture(), data);
    if (result.appVersionNumber) appVersionNumber = *result.appVersionNumber;
}

// ---- levels ---------------------------------------------------------------

bool UiController::PrepareLevel(int32_t index) {
    if (index < 0 || size_t(index) >= LvlList.size()) return false;
    LvlConstructorElements& entry = LvlList[size_t(index)];
    if (entry.GameLvl) return true;
    if (entry.unavailable.empty()) {
        if (loadLevel) entry.GameLvl = loadLevel(size_t(index), entry.unavailable);
        if (!entry.GameLvl && entry.unavailable.empty())
            entry.unavailable = "level " + std::to_string(index + 1) + " has no building";
        if (!entry.GameLvl) log::error(entry.unavailable);
    }
    return bool(entry.GameLvl);
}

void UiController::StartSelectedLevel() {
    if (!PrepareLevel(selectedLevel)) return;
    setActive(mainCamera, true);
    ShowWeaponChoice();
    setActive(ChangeWeaponPanel, true);
    setActive(ControlPanel, true);
    data->CurrentLvlIndex = selectedLevel;
    if (ShotController* shot = shotControllerScript.get()) shot->shotRight = true;
    GameData::Save(*data);
    const auto& entry = LvlList.at(size_t(selectedLevel));
    currentLevelObject = &scene()->instantiate(*entry.GameLvl);
    if (bf::PoolGO* pool = poolScript.get()) {
        pool->ReloadData();
        GrowPoolsForLevel();
    }
}

void UiController::GrowPoolsForLevel() {
    const int32_t blocks = LvlList.at(size_t(selectedLevel)).BlocksCount;
    for (const auto& k : vocab::kBlockKinds)
        poolScript->GrowFragmentPools(blocks, vocab::fragmentPoolName(k.brickTag, 1),
                                      vocab::fragmentPoolName(k.brickTag, 2),
                                      vocab::fragmentPoolName(k.brickTag, 3));
}

void UiController::ClearCurrentLevel() {
    analytics::send({"lvl_statistic", {{"lvlIndex", static_cast<long long>(selectedLevel)}}});
    if (bf::PoolGO* pool = poolScript.get()) pool->ReturnAll();
    if (GameObject* level = currentLevelObject.get()) scene()->destroy(*level);
    GameData::Save(*data);
}

void UiController::ResetCurrentLvl() {
    ClearCurrentLevel();
    currentLevelObject = &scene()->instantiate(*LvlList.at(size_t(selectedLevel)).GameLvl);
}

void UiController::GoToMenu() {
    if (ShotController* shot = shotControllerScript.get()) shot->shotRight = false;
    scene()->setTimeScale(1);
    GameData::Save(*data);
    setActive(ChangeWeaponPanel, false);
    setActive(ControlPanel, false);
    if (bf::PoolGO* pool = poolScript.get()) pool->ReturnAll();
    if (GameObject* level = currentLevelObject.get()) scene()->destroy(*level);
}

// ---- weapons --------------------------------------------------------------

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
    if (GameObject* t = WeaponTypeTMP.get())
        if (auto* text = t->get<ui::Text>()) text->text = std::to_string(data->RocketCount);
}

void UiController::CheckRocketSupply() {
    if (data->WeaponType == "Rocket" && data->RocketCount <= 0) buyRocketStatus = true;
}

}  // namespace bf
