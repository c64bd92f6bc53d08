// The line that says progress cannot be saved: shown while saves fail, in the player's
// language, gone once a save reaches the disk again.
#include <gtest/gtest.h>

#include "game/state/save_file_store.h"
#include "interface_fixture.h"
#include "tests_support/file_size_limit.h"

using namespace bf;
using bf::test::InterfaceScene;

namespace {

TEST(SaveProblemLine, ShowsWhereProgressCannotBeSavedUntilASaveWorksAgain) {
    InterfaceScene s;
    s.store(InterfaceScene::answered());
    GameObject* canvas = nullptr;
    for (const auto& root : s.scene.roots())
        if (root->name == "SaveProblem") canvas = root.get();
    ASSERT_NE(canvas, nullptr);
    const Ref<GameObject> panel(*canvas);
    GameObject* line = InterfaceScene::find(*canvas, "SaveProblemLine");
    ASSERT_NE(line, nullptr);
    s.start();
    EXPECT_FALSE(line->activeSelf());
    {
        test::FileSizeLimit full(100);  // the disk is full: no save file fits
        s.click("startBtn");
        s.click("selectRightLvlBtn");
        s.click("startlvlPanelBtn");
        s.frames(1);
    }
    EXPECT_EQ(s.screen(), "playing");  // the level plays all the same
    ASSERT_TRUE(line->activeSelf());
    const std::string file = (s.dir / "tmp42").string();
    EXPECT_EQ(s.text(panel, "SaveFailed"), "Progress cannot be saved to " + file);
    s.loc->setCurrentLanguage("Russian");
    EXPECT_EQ(s.text(panel, "SaveFailed"), "Прогресс не сохраняется в " + file);
    EXPECT_EQ(s.stored().CurrentLvlIndex, 1) << "the record plays on in memory";
    // Space again: the next save, leaving the level, takes it to the disk and the line goes.
    s.click("MenuButton");
    s.frames(1);
    EXPECT_FALSE(line->activeSelf());
    const auto onDisk = SaveFileStore::Load("tmp42");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->CurrentLvlIndex, 1);
}

}  // namespace
