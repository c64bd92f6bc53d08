// The scenery as the game assembles it: the shipped menu building, the real
// pool, both cameras, the music and the dust, and a level start that leaves
// the menu behind.
#include "game/scene/menu_scenery.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_dir.h"
#include "engine/ui/event_system.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/menu/child_spawner.h"
#include "game/menu/menu_actions.h"
#include "game/menu/music_controller.h"
#include "game/scene/building_level.h"
#include "game/scene/main_scene.h"
#include "game/state/game_data.h"
#include "game/weapons/pool_go.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

struct MenuScene : testing::Test {
    test::TempDir dir;
    Scene scene;
    std::unique_ptr<GameContent> content;
    MainScene main;
    Audio* audio = nullptr;

    MenuScene() {
        platform::setDataDirectoryOverride(dir.path());
        // A returning player: the age gate would hold the menu's clock.
        GameData answered;
        answered.AgeCheck = false;
        answered.UserAge = 30;
        answered.GDPRCheck = false;
        GameData::Save(answered);
        random::seed(5);
        useScriptedInput(scene);
        scene.setService(std::make_unique<ui::EventSystem>());
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        audio = &scene.setService(std::make_unique<Audio>());
        content = loadGameContent(BRICKFALL_ASSETS_DIR);
        main = buildMainScene(scene, *content);
        fillCatalogue(main, *content);
    }
    ~MenuScene() override { platform::setDataDirectoryOverride({}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1.0f / 60);
    }
    MenuActions& showcase() { return *main.menu.showcase; }
};

TEST_F(MenuScene, TheMenuOpensOnTheBombardedBuildingWithMusic) {
    frames(3);
    UiController& ui = *main.ui;
    EXPECT_EQ(ui.MenuActionsScript.get(), &showcase());
    EXPECT_EQ(ui.menuCamera.get(), main.menu.camera.get());
    EXPECT_TRUE(main.menu.camera->activeInHierarchy());
    EXPECT_FALSE(main.camera->activeSelf());
    // The menu building, welded, whole, and not one of the levels.
    ASSERT_TRUE(showcase().menuBuildingCopy);
    EXPECT_EQ(countBlocks(scene), 284u);
    for (const auto& level : content->levels) EXPECT_NE(level.blocks, 284) << level.name;
    // Music through its mixer group, from the shipped tracks.
    ASSERT_EQ(main.menu.music->musicList.size(), 3u);
    const auto voices = audio->voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].source->outputGroup, "Music");
    EXPECT_GE(voices[0].clip->length(), 60);

    frames(4 * 60 + 5);  // the longest first wait is four seconds
    EXPECT_GE(showcase().shotCount, 1);
    int flying = 0;
    for (const auto& s : main.pool->queue(vocab::kTagSphere)) flying += s->activeSelf() ? 1 : 0;
    EXPECT_GE(flying, 1);
    // The haze: five emitters, under the showcase so they go with it.
    std::vector<ChildSpawner*> spawners;
    showcase().gameObject().getAllInChildren(spawners);
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_EQ(spawners[0]->gameObject().childCount(), 5u);
}

TEST_F(MenuScene, StartingALevelLeavesTheMenuBehind) {
    startLevelAtFirstFrame(scene, main, 0);
    frames(3);
    EXPECT_FALSE(showcase().gameObject().activeSelf());
    EXPECT_FALSE(main.menu.camera->activeSelf());
    EXPECT_TRUE(main.camera->activeSelf());
    EXPECT_FALSE(showcase().menuBuildingCopy);
    // The level's blocks, and none of the menu's.
    EXPECT_EQ(countBlocks(scene), size_t(content->levels[0].blocks));
    // The music plays on.
    const AudioSource* music = main.menu.music->gameObject().get<AudioSource>();
    int playing = 0;
    for (const auto& v : audio->voices()) playing += v.source == music ? 1 : 0;
    EXPECT_EQ(playing, 1);
}

}  // namespace
