// The level catalogue: selection, unlocking, start, reset and leave.
#include <algorithm>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"

namespace bf {

// selectedLevel is set from the record before ShowSelectedLevel, which reads it. The catalogue
// thus opens at the level last started.
void UiController::OpenLevelSelection() {
    stopShowcase(*this);
    setActive(selectLvlCameraGO, true);
    setActive(mainCamera, false);
    selectedLevel = data->CurrentLvlIndex;
    setActive(MenuPanel, false);
    setActive(LvlPanel, true);
    ShowSelectedLevel();
    ShowTopBanner();
}

// True when the level has a building to instantiate. Loading happens on first need: a loaded
// building is reused, and a failed load is not repeated, because its reason stays in
// entry.unavailable. An index below 0 or past the end gives false.
bool UiController::PrepareLevel(int32_t index) {
    if (index < 0 || size_t(index) >= LvlList.size()) return false;
    LvlConstructorElements& entry = LvlList[size_t(index)];
    if (!entry.GameLvl && entry.unavailable.empty()) {
        if (loadLevel) loadLevel(size_t(index), entry);
        // A loader that fails without a reason, or no loader at all, gets a text here; an empty
        // one would let the load run again. Index 4 gives "level 5 has no building".
        if (!entry.GameLvl && entry.unavailable.empty())
            entry.unavailable = "level " + std::to_string(index + 1) + " has no building";
        if (!entry.GameLvl) log::error(entry.unavailable);
    }
    return bool(entry.GameLvl);
}

// A level without a building can still be browsed: its preview and numbers appear along with the
// unavailable panel. selectedLevel must lie inside LvlList.
void UiController::ShowSelectedLevel() {
    PlayOkClick();
    refreshLevelLock = true;
    const bool playable = PrepareLevel(selectedLevel);
    setActive(levelUnavailablePanel, !playable);
    const LvlConstructorElements& entry = LvlList.at(size_t(selectedLevel));
    setActive(entry.TemplateLvl, true);
    if (auto* loc = scene()->service<text::Localization>()) {
        loc->setToken(BlocksCountValue, std::to_string(entry.BlocksCount));
        loc->setToken(MaxLvl, std::to_string(LvlList.size()));
        // Indices start at 0, the numbers shown at 1. The tokens are set before
        // RefreshTranslatedTexts, so that the texts are refreshed with the new values.
        loc->setToken(CurrentLvl, std::to_string(selectedLevel + 1));
    }
    RefreshTranslatedTexts();
}

// Works on the current selectedLevel, so it has to run before the index moves; otherwise the old
// preview would stay visible beside the new one.
void UiController::HideSelectedLevelPreview() {
    if (selectedLevel >= 0 && size_t(selectedLevel) < LvlList.size())
        setActive(LvlList[size_t(selectedLevel)].TemplateLvl, false);
}

void UiController::SelectPreviousLevel() {
    HideSelectedLevelPreview();
    // Wraps round: with 10 levels, index 0 drops to -1 and becomes 9. SelectNextLevel does the
    // reverse, from 9 through 10 to 0.
    if (--selectedLevel < 0) selectedLevel = int32_t(LvlList.size()) - 1;
    ShowSelectedLevel();
}

void UiController::SelectNextLevel() {
    HideSelectedLevelPreview();
    if (++selectedLevel >= int32_t(LvlList.size())) selectedLevel = 0;
    ShowSelectedLevel();
}

void UiController::RefreshLevelLock(int32_t index) {
    const auto& open = data->LvlAvailabilityList;
    // A record without a list counts as having every level locked.
    const bool unlocked = open && std::find(open->begin(), open->end(), index) != open->end();
    setActive(StartLvlBlockPanel, !unlocked);
}

// Spends rewardedSeen, so one ready video opens at most one level. The index is appended without a
// search for duplicates; GrantReward makes that search before it calls.
void UiController::UnlockLevel(int32_t index) {
    if (!rewardedSeen) return;
    if (!data->LvlAvailabilityList) data->LvlAvailabilityList.emplace();
    data->LvlAvailabilityList->push_back(index);
    rewardedSeen = false;
    refreshLevelLock = true;
    analytics::send("unlock_lvl_" + std::to_string(index));
}

void UiController::StartSelectedLevel() {
    // Checked before any panel changes. Past this line GameLvl is set, which the instantiate call
    // below relies on.
    if (!PrepareLevel(selectedLevel)) return;  // the panel says why; the player stays in it
    HideBanner();
    PlayOkClick();
    setActive(selectLvlCameraGO, false);
    setActive(mainCamera, true);
    ShowWeaponChoice();
    setActive(ChangeWeaponPanel, true);
    setActive(PhysicsOptionBtn, true);
    setActive(LvlPanel, false);
    HideSelectedLevelPreview();
    setActive(OptionPanel, false);
    ApplyJoystickOption();
    ApplyFpsOption();
    setActive(ControlPanel, true);
    data->CurrentLvlIndex = selectedLevel;
    if (ShotController* shot = shotControllerScript.get()) shot->shotRight = true;
    // ApplyJoystickOption has already saved once, but before CurrentLvlIndex changed; this save
    // stores the level being started.
    GameData::Save(*data);
    currentLevelObject = &scene()->instantiate(*LvlList.at(size_t(selectedLevel)).GameLvl);
    if (bf::PoolGO* pool = poolScript.get()) {
        pool->ReloadData();
        GrowPoolsForLevel();
    }
    OfferInterstitial();
}

// Grows three fragment pools for each block kind, with the level's whole block count passed for
// every kind. poolScript must be set; StartSelectedLevel tests it before the call.
void UiController::GrowPoolsForLevel() {
    const int32_t blocks = LvlList.at(size_t(selectedLevel)).BlocksCount;
    for (const auto& k : vocab::kBlockKinds)
        poolScript->GrowFragmentPools(blocks, vocab::fragmentPoolName(k.brickTag, 1),
                                      vocab::fragmentPoolName(k.brickTag, 2),
                                      vocab::fragmentPoolName(k.brickTag, 3));
}

// The new copy comes from the same prefab, as selectedLevel does not change. ClearCurrentLevel has
// to go first, since it destroys the object that currentLevelObject still refers to.
void UiController::ResetCurrentLvl() {
    PlayOkClick();
    ClearCurrentLevel();
    currentLevelObject = &scene()->instantiate(*LvlList.at(size_t(selectedLevel)).GameLvl);
}

void UiController::ClearCurrentLevel() {
    OfferInterstitial();
    SendLevelStatistic();
    if (bf::PoolGO* pool = poolScript.get()) pool->ReturnAll();
    if (GameObject* level = currentLevelObject.get()) scene()->destroy(*level);
    // Comes last, so that an ad count raised by OfferInterstitial above is stored too.
    GameData::Save(*data);
}

void UiController::SendLevelStatistic() {
    analytics::send({"lvl_statistic", {{"lvlIndex", static_cast<long long>(selectedLevel)}}});
}

void UiController::GoToMenu() {
    PlayOkClick();
    if (ShotController* shot = shotControllerScript.get()) shot->shotRight = false;
    // The time scale slider may have left another speed, which would otherwise carry over into the
    // menu.
    scene()->setTimeScale(1);
    GameData::Save(*data);
    LeaveLevel();
}

void UiController::LeaveLevel() {
    setActive(MenuPanel, true);
    setActive(menuCamera, true);
    setActive(mainCamera, false);
    setActive(ChangeWeaponPanel, false);
    setActive(PhysicsOptionBtn, false);
    setActive(ControlPanel, false);
    setActive(OptionPanel, false);
    setActive(FPSGO, false);
    setActive(JoystickGO, false);
    if (ShotController* shot = shotControllerScript.get()) shot->shotRight = false;
    // rebuildMenuBuilding decides whether the showcase makes a new building; CloseOpenOptionPanel
    // lowers it for the length of its own return to the menu.
    startShowcase(*this, rebuildMenuBuilding);
    if (bf::PoolGO* pool = poolScript.get()) pool->ReturnAll();
    if (GameObject* level = currentLevelObject.get()) scene()->destroy(*level);
}

}  // namespace bf
