// The level panel and the level lifecycle through the widgets: previews,
// wrapping, the lock overlay, unlocking, start, reset and leave.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "game/weapons/shot_controller.h"
#include "interface_fixture.h"
#include "tests_support/level_blocks.h"

using namespace bf;
using bf::test::InterfaceScene;

namespace {

// The preview shown; -1 for none, -2 for more than one.
int shownPreview(const UiController& ui) {
    // The sentinel does the counting: the first active preview replaces -1 with its index, and any
    // later one finds something other than -1 and gives -2, which then stays. Entries without a
    // template are skipped, so a level that failed to load counts as showing nothing.
    int shown = -1;
    for (size_t i = 0; i < ui.LvlList.size(); ++i)
        if (ui.LvlList[i].TemplateLvl && ui.LvlList[i].TemplateLvl->activeSelf()) shown = shown == -1 ? int(i) : -2;
    return shown;
}

// Reads the overlay itself, not the unlock list, so the answer is only as fresh as the last frame
// that updated it. Call frames(1) first when the selection or the list was changed by calling a
// handler directly.
bool locked(const InterfaceScene& s) { return s.ui->StartLvlBlockPanel->activeSelf(); }

TEST(LevelPanel, OpensOnTheStoredLevelWithItsNumberBlocksAndPreview) {
    InterfaceScene s;
    GameData record = InterfaceScene::answered();
    // Indices count from 0 and labels from 1, so a stored 2 must read "Level 3". The building at
    // index i has i + 2 blocks, which gives the 4 below.
    record.CurrentLvlIndex = 2;
    s.store(record);
    s.start();
    s.click("startBtn");
    EXPECT_EQ(s.screen(), "levels");
    EXPECT_EQ(s.lastClick(), "ok_click");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelOfMax"), "Level 3 of 8");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "BlocksCount"), "Blocks: 4");
    EXPECT_EQ(shownPreview(*s.ui), 2);
    EXPECT_TRUE(s.ui->selectLvlCameraGO->activeSelf());
    EXPECT_FALSE(s.ui->mainCamera->activeSelf());
}

TEST(LevelPanel, PreviewsAreStillModelsWithoutBodiesAndTheCameraSeesThemWhole) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    // Eight steps to the right visit each of the eight levels once and wrap round. The checks go
    // by selectedLevel rather than i, so they hold whichever level the panel opens on.
    for (int i = 0; i < 8; ++i) {
        GameObject& preview = *s.ui->LvlList[size_t(s.ui->selectedLevel)].TemplateLvl;
        EXPECT_EQ(preview.childCount(), size_t(s.ui->selectedLevel + 2));
        for (const auto& block : preview.children())
            for (const auto& c : block->components())
                EXPECT_TRUE(dynamic_cast<MeshFilter*>(c.get()) || dynamic_cast<MeshRenderer*>(c.get()))
                    << "a preview block holds only its mesh: " << typeid(*c).name();
        // A positive z puts the block in front of the camera, and x and y must then fall inside
        // its pixels. It is each block's position that is tested, not its corners.
        const Camera& cam = *s.ui->selectLvlCameraGO->get<Camera>();
        for (const auto& block : preview.children()) {
            Vec3 p = cam.worldToScreenPoint(block->position());
            EXPECT_GT(p.z, 0);
            EXPECT_TRUE(p.x > 0 && p.x < cam.pixelWidth && p.y > 0 && p.y < cam.pixelHeight) << block->name;
        }
        s.click("selectRightLvlBtn");
    }
    s.frames(2);
    // A preview is still on show here, so a zero count means its blocks do not carry the brick tag
    // and cannot be mistaken for blocks of a level being played.
    EXPECT_EQ(s.scene.findAllWithTag(vocab::kTagBrick).size(), 0u);
}

TEST(LevelPanel, TheFirstFiveLevelsAreOpenAndTheSixthLockedAFrameAfterItShows) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    // The check comes before the click, so the loop looks at levels 1 to 5 and its last click
    // lands on level 6.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_FALSE(locked(s)) << level;
        s.click("selectRightLvlBtn");
    }
    EXPECT_TRUE(locked(s));  // the click's frame brought the lock up to date
    // Shown by a handler between frames, a level's lock follows at the next frame.
    s.ui->SelectPreviousLevel();
    // Level 5 is already selected, but the overlay still shows the state of level 6, because the
    // handler alone does not refresh it.
    EXPECT_TRUE(locked(s));
    s.frames(1);
    EXPECT_FALSE(locked(s));
    s.ui->SelectNextLevel();
    // The same delay the other way: level 6 is selected and its lock is not up until the next
    // frame.
    EXPECT_FALSE(locked(s));
    s.frames(1);
    EXPECT_TRUE(locked(s));
    // The overlay covers the start control: a tap there starts nothing.
    s.tap(s.widget("startlvlPanelBtn"));
    EXPECT_EQ(s.screen(), "levels");
}

TEST(LevelPanel, TheArrowsWrapAroundBothWays) {
    struct Case {
        int levels, from;
        const char* arrow;
        int to;
    };
    // The ends wrap (0 to 7 and 7 to 0), the middle moves by one, and a catalogue of a single
    // level returns to index 0, where a plain step would give -1 or 1.
    for (Case c : {Case{8, 0, "selectLeftLvlBtn", 7}, Case{8, 7, "selectRightLvlBtn", 0},
                   Case{8, 3, "selectRightLvlBtn", 4}, Case{8, 3, "selectLeftLvlBtn", 2},
                   Case{1, 0, "selectLeftLvlBtn", 0}, Case{1, 0, "selectRightLvlBtn", 0}}) {
        InterfaceScene s(c.levels);
        GameData record = InterfaceScene::answered();
        record.CurrentLvlIndex = c.from;
        s.store(record);
        s.start();
        s.click("startBtn");
        // Counted after the start button, whose own click also makes a sound, so the difference of
        // one belongs to the arrow alone. It is expected even with one level, where the selection
        // does not move.
        uint64_t clicks = s.audio->voicesStarted();
        s.click(c.arrow);
        EXPECT_EQ(s.ui->selectedLevel, c.to) << c.levels << " levels, from " << c.from << " " << c.arrow;
        EXPECT_EQ(shownPreview(*s.ui), c.to);
        EXPECT_EQ(s.audio->voicesStarted(), clicks + 1);
        EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelOfMax"),
                  "Level " + std::to_string(c.to + 1) + " of " + std::to_string(c.levels));
    }
}

TEST(LevelPanel, FourRewardNotificationsUnlockOnceWithOneEvent) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    // One step left from the first level wraps to index 7, which is outside the five levels open
    // from the start.
    s.click("selectLeftLvlBtn");  // level 8
    s.frames(1);
    ASSERT_TRUE(locked(s));
    s.ui->rewardedSeen = true;  // the polling found a loaded video
    // Shown, finished, closed and clicked: the network reports one video four times.
    for (int i = 0; i < 4; ++i) s.ui->GrantReward(s.ui->selectedLevel);
    // The unlock list and the event name both use the index, so level 8 appears as 7. Four grants
    // must leave a single entry and a single event.
    EXPECT_EQ(std::count(s.ui->data->LvlAvailabilityList->begin(), s.ui->data->LvlAvailabilityList->end(), 7), 1);
    EXPECT_EQ(s.events.count("unlock_lvl_7"), 1u);
    EXPECT_FALSE(s.ui->rewardedSeen);
    // The grant changes the data; the overlay over the start control goes away with the next
    // frame, so this has to come before the click that starts the level.
    s.frames(1);
    EXPECT_FALSE(locked(s));
    s.click("startlvlPanelBtn");
    EXPECT_EQ(s.screen(), "playing");
}

TEST(LevelPanel, EntriesOfTheUnlockListOutsideTheCatalogueChangeNothing) {
    InterfaceScene s;
    GameData record = InterfaceScene::answered();
    // 999 and -1 point at no level, and 8 is one past the last index, 7. The entries 0 to 4 are
    // the usable ones, so the first level is open and level 8 stays locked.
    record.LvlAvailabilityList = std::vector<int32_t>{999, -1, 0, 1, 2, 3, 4, 8};
    s.store(record);
    s.start();
    s.click("startBtn");
    s.frames(1);
    EXPECT_FALSE(locked(s));
    s.click("selectLeftLvlBtn");
    s.frames(1);
    EXPECT_TRUE(locked(s));  // index 8 is not level 8
}

TEST(LevelPanel, AStoredLevelBeyondTheCatalogueOpensTheLastAndStartsIt) {
    InterfaceScene s;
    GameData record = InterfaceScene::answered();
    record.CurrentLvlIndex = 999;
    // All eight indices are unlocked, so a lock cannot be what keeps the last level from starting.
    record.LvlAvailabilityList = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7};
    s.store(record);
    s.start();
    s.click("startBtn");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelOfMax"), "Level 8 of 8");
    s.click("startlvlPanelBtn");
    s.frames(2);
    // Index 7 has 7 + 2 = 9 blocks, which shows that the last level was really built and not just
    // named in the label.
    EXPECT_EQ(s.scene.findAllWithTag(vocab::kTagBrick).size(), 9u);
    // Starting writes back the index actually used, so the 999 in the record is replaced.
    EXPECT_EQ(s.stored().CurrentLvlIndex, 7);
}

// A level whose building cannot be loaded shows so in the panel and cannot be started; the
// others play. Its building is asked for once, when the level is first shown.
TEST(LevelPanel, ALevelThatCannotBeLoadedIsShownUnavailableAndTheOthersPlay) {
    InterfaceScene s(2);
    s.ui->LvlList.push_back({});  // the third level loads on demand, and fails
    int asked = 0;
    // The loader reports failure by filling in entry.unavailable and leaving the template unset.
    // That is why no preview is shown for this level later on.
    s.ui->loadLevel = [&](size_t index, LvlConstructorElements& entry) {
        ++asked;
        entry.unavailable = "level " + std::to_string(index + 1) + " cannot be loaded: model gone";
    };
    GameData record = InterfaceScene::answered();
    record.CurrentLvlIndex = 1;
    s.store(record);
    s.start();
    s.click("startBtn");
    EXPECT_FALSE(s.ui->levelUnavailablePanel->activeSelf());
    // The panel opened on level 2, next to the one that fails. Opening it must not load the
    // neighbour in advance.
    EXPECT_EQ(asked, 0);
    // The capture has to exist before the click below, since that click triggers the load and its
    // log line.
    log::Capture log;
    s.click("selectRightLvlBtn");
    EXPECT_TRUE(s.ui->levelUnavailablePanel->activeSelf());
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelUnavailable"), "This level cannot be loaded");
    EXPECT_EQ(shownPreview(*s.ui), -1);
    s.tap(s.widget("levelUnavailablePanel"));  // where the start control is
    s.ui->StartSelectedLevel();                // nor by a handler
    EXPECT_EQ(s.screen(), "levels");
    EXPECT_EQ(s.levelCopies(), 0);
    EXPECT_EQ(log.count("level 3 cannot be loaded: model gone"), 1u);
    // Round to the first level, which starts.
    s.click("selectRightLvlBtn");
    // The third level is the last, so one more step right wraps to index 0, and the notice must
    // not stay behind over a level that can be played.
    EXPECT_FALSE(s.ui->levelUnavailablePanel->activeSelf());
    s.click("startlvlPanelBtn");
    EXPECT_EQ(s.screen(), "playing");
    s.frames(2);
    EXPECT_EQ(s.scene.findAllWithTag(vocab::kTagBrick).size(), 2u);
    // Still one after showing the level, trying to start it twice and moving on: a failed load is
    // remembered and not tried again.
    EXPECT_EQ(asked, 1);
}

TEST(LevelLifecycle, StartingSavesTheLevelShowsTheControlsAndTheNextOpeningShowsIt) {
    InterfaceScene s;
    // Only the count is raised. The building keeps its four blocks, as the brick count further
    // down shows, so the pool sizes checked there follow BlocksCount and not the blocks in the
    // scene.
    s.ui->LvlList[2].BlocksCount = 130;  // enough blocks to outgrow the fragment pools
    s.start();
    s.click("startBtn");
    s.click("selectRightLvlBtn");
    s.click("selectRightLvlBtn");
    s.click("startlvlPanelBtn");
    EXPECT_EQ(s.screen(), "playing");
    EXPECT_EQ(s.stored().CurrentLvlIndex, 2);
    EXPECT_EQ(shownPreview(*s.ui), -1);
    EXPECT_TRUE(s.ui->mainCamera->activeSelf());
    EXPECT_FALSE(s.ui->selectLvlCameraGO->activeSelf());
    EXPECT_TRUE(s.ui->ChangeWeaponPanel->activeSelf());
    EXPECT_TRUE(s.main.shot->shotRight);
    s.frames(2);
    EXPECT_EQ(s.scene.findAllWithTag(vocab::kTagBrick).size(), 4u);
    // The eighteen fragment pools hold the default shares (20, 10, 5) of 130 blocks over 130.
    for (const auto& k : vocab::kBlockKinds)
        for (int level : {1, 2, 3})
            EXPECT_EQ(s.main.pool->queue(vocab::fragmentPoolName(k.brickTag, level)).size(), size_t(40 >> level))
                << k.brickTag << " " << level;

    s.click("MenuButton");
    s.click("startBtn");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelOfMax"), "Level 3 of 8");
}

TEST(LevelLifecycle, ResetSendsTheStatisticReturnsThePoolAndLeavesOneCopy) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    s.click("selectRightLvlBtn");
    s.click("startlvlPanelBtn");
    s.frames(3);
    s.tap(InterfaceScene::kScreen * 0.5f);  // a shot at the building
    // An assertion that ends the test, because with nothing taken from the pool the zero expected
    // after the reset would prove nothing.
    ASSERT_GT(s.activePooled(), 0) << "the tap fired nothing";
    s.click("ResetButton");
    EXPECT_EQ(s.events.count("lvl_statistic"), 1u);
    EXPECT_EQ(s.events.events().back(), (analytics::Event{"lvl_statistic", {{"lvlIndex", 1LL}}}));
    EXPECT_EQ(s.activePooled(), 0);
    s.frames(2);
    EXPECT_EQ(s.levelCopies(), 1);
    // Index 1 has three blocks. If the old copy were still there beside the new one, its blocks
    // would be counted too.
    EXPECT_EQ(s.scene.findAllWithTag(vocab::kTagBrick).size(), 3u);
    EXPECT_EQ(s.screen(), "playing");
    EXPECT_TRUE(s.main.shot->shotRight);
}

TEST(LevelLifecycle, LeavingReturnsToTheMenuWithTimeAtItsPaceAndNoStatistic) {
    InterfaceScene s;
    s.start();
    s.click("startBtn");
    s.click("startlvlPanelBtn");
    s.frames(3);
    s.tap(InterfaceScene::kScreen * 0.5f);
    s.scene.setTimeScale(0.3f);  // a slow-motion zone at work
    s.click("MenuButton");
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_FLOAT_EQ(s.scene.time().timeScale, 1.0f);
    EXPECT_FALSE(s.main.shot->shotRight);
    EXPECT_FALSE(s.ui->mainCamera->activeSelf());
    EXPECT_FALSE(s.ui->ChangeWeaponPanel->activeSelf());
    // Checked before any further frame, so the shot must be back in the pool by the time the click
    // is done. The level copy is looked for only after one more frame.
    EXPECT_EQ(s.activePooled(), 0);
    EXPECT_EQ(s.events.count("lvl_statistic"), 0u);
    s.frames(1);
    EXPECT_EQ(s.levelCopies(), 0);
    // The level's blocks are gone; the showcase has put up its own building.
    EXPECT_EQ(test::levelBlocks(s.scene, s.main), 0u);
    // The showcase's blocks carry the same brick tag, so counting by tag cannot show that the
    // level is gone; levelBlocks does that above.
    EXPECT_GT(s.scene.findAllWithTag(vocab::kTagBrick).size(), 0u);
}

}  // namespace

// Each level's name shows under its number, in the player's language; a
// level without a name leaves the line out.
TEST(LevelPanel, ShowsTheLevelsNameBesideItsNumber) {
    // Starts with an empty catalogue and adds its own levels before start(), so the indices and
    // the "of 3" below depend only on the loop.
    InterfaceScene s(0);
    for (const char* key : {"LevelCastle", "LevelDam", ""}) {
        s.buildings.push_back(bf::test::smallBuilding(std::string("named") + key, 2, s.content->blocks));
        addToCatalogue(s.main, *s.buildings.back(), 2, key);
    }
    s.start();
    s.click("startBtn");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelName"), "Castle");
    s.click("selectRightLvlBtn");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelOfMax"), "Level 2 of 3");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelName"), "Dam");
    // The language changes while level 2 is on show, and the name must follow without another
    // click on the panel.
    s.loc->setCurrentLanguage("Russian");
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelName"), "Плотина");
    s.click("selectRightLvlBtn");
    EXPECT_FALSE(s.main.levelName->activeSelf());
    // Wraps from the third level to the first. The hidden line must come back, with its text in
    // the language chosen meanwhile.
    s.click("selectRightLvlBtn");
    EXPECT_TRUE(s.main.levelName->activeSelf());
    EXPECT_EQ(s.text(s.ui->LvlPanel, "LevelName"), "Замок");
}
