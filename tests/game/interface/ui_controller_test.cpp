// The controller's start-up, the main menu, help, exit, the back key and the
// weapon arrows, through the game's own scene and widgets.
#include <gtest/gtest.h>

#include "engine/platform/version.h"
#include "game/menu/menu_actions.h"
#include "game/weapons/shot_controller.h"
#include "interface_fixture.h"

using namespace bf;
using bf::test::InterfaceScene;

namespace {

TEST(UiControllerStart, OpensOnTheMainMenuWithTheVersionAndEverythingElseHidden) {
    InterfaceScene s;
    s.start();
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_EQ(s.ui->appVersionTMP->text, std::string(platform::appVersion()));
    for (const Ref<GameObject>* hidden : {&s.ui->LvlPanel, &s.ui->ControlPanel, &s.ui->HelpDestrLvlPanel,
                                          &s.ui->selectLvlCameraGO})
        EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name;
    for (const auto& entry : s.ui->LvlList) EXPECT_FALSE(entry.TemplateLvl->activeSelf());
    // Compared by address: the controller must hold the scene's own shot controller and pool, not
    // others of the same type.
    EXPECT_EQ(s.ui->shotControllerScript.get(), s.main.shot.get());
    EXPECT_EQ(s.ui->poolScript.get(), s.main.pool.get());
}

TEST(UiControllerStart, HidesTheJoystickAndTheCounterWhateverTheOptionsSay) {
    InterfaceScene s;
    GameData record = InterfaceScene::answered();
    // Both options are on, so a start-up that followed them would leave the two objects visible.
    record.OptionFPS = record.OptionJoystick = true;
    s.store(record);
    GameObject& fps = s.scene.create("fps");
    GameObject& joystick = s.scene.create("joystick");
    // The objects are attached before start(), because start-up is the step that hides them.
    s.ui->FPSGO = fps;
    s.ui->JoystickGO = joystick;
    s.start();
    EXPECT_FALSE(fps.activeSelf());
    EXPECT_FALSE(joystick.activeSelf());
    // Hiding the objects must not switch the player's stored options off.
    EXPECT_TRUE(s.ui->data->OptionFPS && s.ui->data->OptionJoystick);
}

TEST(UiControllerStart, RocketsChosenAndNoneLeftAreNeededFromTheFirstFrame) {
    struct Case {
        const char* weapon;
        int32_t rockets;
        bool needed;
    };
    // A count below zero is treated like zero, while the sphere needs no rockets even at zero. The
    // status is worked out at start-up, so each case stores its record first and starts a scene of
    // its own.
    for (Case c : {Case{"Rocket", 0, true}, Case{"Rocket", -3, true}, Case{"Rocket", 1, false}, Case{"Sphere", 0, false}}) {
        InterfaceScene s;
        GameData record = InterfaceScene::answered();
        record.WeaponType = c.weapon;
        record.RocketCount = c.rockets;
        s.store(record);
        s.start();
        EXPECT_EQ(s.ui->buyRocketStatus, c.needed) << c.weapon << " " << c.rockets;
    }
}

TEST(UiControllerStart, AStoredLevelOutsideTheCatalogueIsBroughtInside) {
    struct Case {
        int32_t stored, taken;
    };
    // An index past the end becomes the last one, 7, a negative one becomes 0, and one within the
    // range is kept.
    for (Case c : {Case{999, 7}, Case{-4, 0}, Case{3, 3}}) {
        InterfaceScene s;
        GameData record = InterfaceScene::answered();
        record.CurrentLvlIndex = c.stored;
        s.store(record);
        s.start();
        EXPECT_EQ(s.ui->data->CurrentLvlIndex, c.taken) << c.stored;
    }
}

TEST(UiControllerHelp, OpensWithTheOkClickAndClosesWithTheCloseClick) {
    InterfaceScene s;
    s.start();
    s.click("helpBtn");
    EXPECT_EQ(s.screen(), "help");
    EXPECT_EQ(s.lastClick(), "ok_click");
    s.click("CloseHelp");
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_FALSE(s.ui->HelpDestrLvlPanel->activeSelf());
    EXPECT_EQ(s.lastClick(), "close_click");
}

TEST(UiControllerHelp, TheShadeKeepsPressesFromTheMenuBelow) {
    InterfaceScene s;
    s.start();
    s.click("helpBtn");
    // The start button lies under the open help panel. If the press got through, the screen would
    // no longer be "help".
    s.tap(s.widget("startBtn"));
    EXPECT_EQ(s.screen(), "help");
}

TEST(UiControllerExit, SavesWhatChangedSinceTheLastSaveAndQuits) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    for (int i = 0; i < 5; ++i) s.click("selectRightLvlBtn");  // level 6, locked
    s.ui->rewardedSeen = true;  // a rewarded video was found loaded
    s.ui->GrantReward(s.ui->selectedLevel);  // an unlock is saved by the next save
    ASSERT_FALSE(s.app->quitRequested());
    s.click("MenulvlPanelBtn");
    // Read after the level panel was left, so it already holds the unlock; the exit must store the
    // same list again.
    const auto before = s.stored().LvlAvailabilityList;
    // Written straight into the record, so only the save made on exit can bring the 7 to the
    // store.
    s.ui->data->RocketCount = 7;  // a change that no handler saved
    s.click("exitBtn");
    EXPECT_TRUE(s.app->quitRequested());
    EXPECT_EQ(s.lastClick(), "close_click");
    EXPECT_EQ(s.stored().RocketCount, 7);
    EXPECT_EQ(s.stored().LvlAvailabilityList, before);
    // The list holds zero-based indices: five steps right from index 0 reach index 5, which is
    // level 6.
    EXPECT_EQ(before->back(), 5);
}

TEST(UiControllerBackKey, LeavesEachScreenTheWayItsBackControlDoes) {
    // One scene goes through all the screens, and each part relies on the back key having returned
    // to the menu before it.
    InterfaceScene s;
    s.start();
    s.back();
    EXPECT_EQ(s.screen(), "menu");  // nothing to leave
    EXPECT_FALSE(s.app->quitRequested());

    s.click("helpBtn");
    s.back();
    EXPECT_EQ(s.screen(), "menu");

    s.click("optionBtn");
    ASSERT_EQ(s.screen(), "options");
    s.back();
    EXPECT_EQ(s.screen(), "menu");

    s.click("startBtn");
    s.back();
    EXPECT_EQ(s.screen(), "menu");
    // Leaving the level choice must also hide the level template that was on show there.
    for (const auto& entry : s.ui->LvlList) EXPECT_FALSE(entry.TemplateLvl->activeSelf());

    s.click("startBtn");
    s.click("startlvlPanelBtn");
    ASSERT_EQ(s.screen(), "playing");
    s.click("PhysicsOptionBtn");
    ASSERT_EQ(s.screen(), "physics");
    // Two presses are needed from here: the first closes only the physics panel and returns to the
    // game, the second leaves the level.
    s.back();
    EXPECT_EQ(s.screen(), "playing");
    s.back();
    EXPECT_EQ(s.screen(), "menu");
    // The level's copy is counted only after a frame has passed, which gives its removal time to
    // take effect.
    s.frames(1);
    EXPECT_EQ(s.levelCopies(), 0);
}

TEST(UiControllerWeapons, TheArrowsSwitchTheWeaponSaveItAndShowTheRocketCount) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    s.click("startlvlPanelBtn");
    // The sphere is the first of the two weapons, so only the arrow to the right is offered. At
    // the rocket it is the other way round.
    EXPECT_TRUE(s.ui->ChangeRightWeaponBtn->gameObject().activeSelf());
    EXPECT_FALSE(s.ui->ChangeLeftWeaponBtn->gameObject().activeSelf());
    EXPECT_TRUE(s.ui->SpheraTMP->gameObject().activeSelf());

    s.click("ChangeRightWeaponBtn");
    EXPECT_EQ(s.stored().WeaponType, "Rocket");
    EXPECT_TRUE(s.main.shot->changeData);
    EXPECT_TRUE(s.ui->WeaponTypeTMP->gameObject().activeSelf());
    // Despite its name, this label shows the number of rockets left and not the weapon.
    EXPECT_EQ(s.ui->WeaponTypeTMP->text, "100");
    EXPECT_FALSE(s.ui->ChangeRightWeaponBtn->gameObject().activeSelf());
    EXPECT_TRUE(s.ui->ChangeLeftWeaponBtn->gameObject().activeSelf());

    s.click("ChangeLeftWeaponBtn");
    EXPECT_EQ(s.stored().WeaponType, "Sphere");
    EXPECT_FALSE(s.ui->WeaponTypeTMP->gameObject().activeSelf());
    EXPECT_TRUE(s.ui->SpheraTMP->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST(UiControllerMenu, TheLevelPanelsMenuButtonStartsTheShowcaseWithAFreshBuilding) {
    InterfaceScene s;
    s.start();
    MenuActions& showcase = *s.ui->MenuActionsScript;
    // The reference turns false once its object is destroyed, which is how the test sees the
    // building go.
    Ref<GameObject> first = showcase.menuBuildingCopy;
    ASSERT_TRUE(first);
    EXPECT_TRUE(s.ui->menuCamera->activeSelf());
    EXPECT_FALSE(s.ui->mainCamera->activeSelf());

    s.click("startBtn");  // the showcase stops and its building goes
    // The old building is gone only after a frame, so the check on the reference has to wait for
    // it.
    s.frames(1);
    EXPECT_FALSE(showcase.gameObject().activeSelf());
    EXPECT_FALSE(first);
    EXPECT_FALSE(s.ui->menuCamera->activeSelf());

    s.click("MenulvlPanelBtn");
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_TRUE(showcase.gameObject().activeSelf());
    EXPECT_TRUE(s.ui->menuCamera->activeSelf());
    EXPECT_FALSE(s.ui->mainCamera->activeSelf());
    EXPECT_FALSE(s.ui->selectLvlCameraGO->activeSelf());
    // The first building no longer exists, so a copy found here must be a new one.
    EXPECT_TRUE(showcase.menuBuildingCopy);
}

}  // namespace

namespace {

TEST(UiControllerMenu, ClosingTheOptionsBringsTheMenuBackWithTheBuildingItHas) {
    InterfaceScene s;
    s.start();
    MenuActions& showcase = *s.ui->MenuActionsScript;
    // Kept to compare identities later: the same object must still be there, not an equal one
    // built in its place.
    Ref<GameObject> building = showcase.menuBuildingCopy;
    ASSERT_TRUE(building);
    s.click("optionBtn");
    s.click("closeOptionsPanelBtn");
    EXPECT_EQ(s.screen(), "menu");
    // A frame is run so that a building queued for destruction would really be gone before the
    // checks.
    s.frames(1);
    EXPECT_TRUE(building);
    EXPECT_EQ(showcase.menuBuildingCopy.get(), building.get());
    // The flag ends up true even though this return to the menu kept its building.
    EXPECT_TRUE(s.ui->rebuildMenuBuilding);
}

}  // namespace
