#pragma once
// The interface controller: the player's working copy of the game record,
// the level catalogue and lifecycle, and the weapon choice. Other behaviours
// find it by the tag "uiController".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/game_data.h"

namespace bf {

class PoolGO;
class ShotController;

// One catalogue entry.
struct LvlConstructorElements {
    Ref<GameObject> TemplateLvl;  // preview in the level panel (may be unset)
    Ref<GameObject> GameLvl;      // the building template copied at every start and reset
    int32_t BlocksCount = 0;
    std::string unavailable;      // why the level cannot be played; empty while it can
};

class UiController : public Behaviour<UiController> {
public:
    // Set with the scene.
    std::vector<LvlConstructorElements> LvlList;
    // Loads entry i's building when it is first needed (null, with the reason, when it cannot
    // be); entries without a GameLvl get theirs from it.
    std::function<GameObject*(size_t index, std::string& why)> loadLevel;
    Ref<GameObject> PoolGO;
    Ref<GameObject> mainCamera;
    Ref<GameObject> ControlPanel;
    Ref<GameObject> ChangeWeaponPanel;
    Ref<GameObject> ChangeLeftWeaponBtn;
    Ref<GameObject> ChangeRightWeaponBtn;
    Ref<GameObject> WeaponTypeTMP;  // the rocket count, shown for rockets
    Ref<GameObject> SpheraTMP;      // the sphere label, shown for the sphere
    Ref<GameObject> BuyRocketsBtn;

    // The working record; public, read by other behaviours.
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    // True while rockets are needed; also set by the shot controller.
    bool buyRocketStatus = false;
    float appVersionNumber = 0;
    int32_t selectedLevel = 0;
    Ref<GameObject> currentLevelObject;
    Ref<bf::PoolGO> poolScript;
    Ref<ShotController> shotControllerScript;
    std::string currentWeaponType;

    void onStart() override;
    void CheckVersionUpgrade();

    // Levels.
    // Makes sure entry `index` has its building; false, the reason logged once and kept in
    // the entry's `unavailable`, when it cannot be loaded.
    bool PrepareLevel(int32_t index);
    void StartSelectedLevel();
    void ResetCurrentLvl();
    void GoToMenu();

    // Weapons.
    void ShowWeaponChoice();
    void ShowWeaponOptions(const std::string& weaponType);
    void SelectSphere();
    void SelectRocket();
    void CommitSettings();
    // Shows the record's rocket count.
    void RefreshRocketCount();
    void CheckRocketSupply();

private:
    void ClearCurrentLevel();
    void GrowPoolsForLevel();
};

}  // namespace bf
