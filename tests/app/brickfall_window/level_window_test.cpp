// A level played in the window through SDL mouse events: the control panel's
// buttons, the still click that shoots, the drag that orbits, the wheel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/render/gl_test_support.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/ui_controller.h"
#include "game/weapons/shot_controller.h"
#include "tests_support/level_blocks.h"
#include "tests_support/temp_dir.h"
#include "window_driver.h"

using namespace bf;
using namespace bf::app;

namespace {

// Plays level 1 in a window by feeding it SDL events, then checks the outcome in the game's own
// objects: the shot controller, the camera rig, the tagged blocks, the saved settings and the
// captured pixels. The fixture is itself the window driver, so tests call click, move, button and
// steps directly, and events pushed by hand need steps afterwards to be handled. Whether a gesture
// fired is read from readyToShoot, which turns false after a shot.
constexpr int kWidth = 640, kHeight = 360;

class LevelWindowTest : public ::testing::Test, public test::WindowDriver {
protected:
    // GTEST_SKIP returns from this function only, but it also marks the test as skipped, so
    // googletest leaves out the test body once SetUp comes back. A null language leaves the option
    // unset.
    void open(const char* language = nullptr) {
        Options o;
        o.level = 1;
        o.dataDir = dataDir_.path().string();
        o.age = 30;  // nothing in front of the level
        o.consent = true;
        o.seed = 4;  // the fragment dice repeat, so a shot breaks the same blocks every run
        if (language) o.language = language;
        std::string error;
        if (!WindowDriver::open(o, kWidth, kHeight, error)) GTEST_SKIP() << "no window here: " << error;
        steps(3);  // the level starts, welds and shows its panel
    }
    void SetUp() override { open(); }
    // The driver is a base class, so its game would outlive dataDir_, a member of this class; the
    // reset turns that order round.
    void TearDown() override { game.reset(); }  // before the directory goes

    static SDL_Point middle() { return {kWidth / 2, kHeight / 2}; }

    float cameraDistance() { return distance(main().orbitCentre->position(), main().camera->position()); }
    bool readyToShoot() { return main().shot->readyToShoot(); }
    // Counts over the whole scene, so blocks left behind by an earlier building would show up in
    // the number.
    size_t bricks() { return game->scene().findAllWithTag(vocab::kTagBrick).size(); }

    test::TempDir dataDir_;
};

TEST_F(LevelWindowTest, AStillClickOnTheBuildingShoots) {
    ASSERT_TRUE(readyToShoot());
    click(middle());
    // Checked right after the click: once the cooldown has run out the flag would be true again.
    EXPECT_FALSE(readyToShoot());
}

TEST_F(LevelWindowTest, HoldingTheZoomButtonZoomsWithoutShooting) {
    float before = cameraDistance();
    SDL_Point at = widget("CameraPlus");
    move(at, false);
    button(SDL_MOUSEBUTTONDOWN, at);
    steps(30);
    float held = cameraDistance();
    EXPECT_LT(held, before - 10);  // speedRotation units a second for half a second
    button(SDL_MOUSEBUTTONUP, at);
    // Thirty held steps moved the camera more than 10 units, so ten more at that rate would add
    // over 3, well outside the tolerance of 1.
    steps(10);
    EXPECT_NEAR(cameraDistance(), held, 1.0f);  // released: the zoom stops
    EXPECT_TRUE(readyToShoot());
}

TEST_F(LevelWindowTest, HoldingATurnButtonTurnsTheRig) {
    // The turn buttons rotate this child of the orbit centre, while a mouse drag rotates the orbit
    // centre itself, so the two tests read different objects.
    GameObject& horizontal = *main().orbitCentre->findChild("cameraRotationHorizontal");
    SDL_Point at = widget("RotateLeft");
    move(at, false);
    button(SDL_MOUSEBUTTONDOWN, at);
    steps(30);
    button(SDL_MOUSEBUTTONUP, at);
    steps(1);
    EXPECT_GT(std::abs(horizontal.eulerAngles().y), 5.0f);
    EXPECT_TRUE(readyToShoot());
}

TEST_F(LevelWindowTest, ADragOrbitsAndDoesNotShoot) {
    SDL_Point from = middle();
    move(from, false);
    button(SDL_MOUSEBUTTONDOWN, from);
    steps(1);
    // The pointer goes 20, 40, 60 and 80 pixels right of the start, a frame apart, so the orbit
    // has to add up several small moves.
    for (int i = 1; i <= 4; ++i) {
        move({from.x + 20 * i, from.y}, true);
        steps(1);
    }
    button(SDL_MOUSEBUTTONUP, {from.x + 80, from.y});
    steps(1);
    // 80 of 640 pixels is an eighth of a turn.
    EXPECT_NEAR(main().orbitCentre->eulerAngles().y, 45.0f, 1.0f);
    EXPECT_TRUE(readyToShoot());
}

TEST_F(LevelWindowTest, TheWheelZoomsInAndOut) {
    move(middle(), false);
    auto wheel = [&](int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        // With the normal direction a positive y means the wheel was turned away from the user; a
        // flipped one would reverse the sign.
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.windowID = windowId();
        push(e);
        steps(1);
    };
    float before = cameraDistance();
    wheel(1);
    float in = cameraDistance();
    EXPECT_LT(in, before);
    wheel(-1);
    EXPECT_GT(cameraDistance(), in);
}

TEST_F(LevelWindowTest, ResetPutsUpAFreshBuildingAndTheMenuButtonClearsTheLevel) {
    size_t standing = bricks();
    ASSERT_GT(standing, 0u);
    click(middle());
    steps(120);
    size_t afterShot = bricks();
    // Without this the count after the reset would match even if the reset had done nothing.
    ASSERT_LT(afterShot, standing) << "the shot broke nothing";
    const GameObject* first = main().ui->currentLevelObject.get();

    click(widget("ResetButton"));
    steps(2);
    const GameObject* second = main().ui->currentLevelObject.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(bricks(), standing);  // a whole new building, the old blocks gone
    EXPECT_TRUE(main().ui->ControlPanel->activeSelf());
    EXPECT_TRUE(readyToShoot());

    click(widget("MenuButton"));
    steps(2);
    EXPECT_EQ(main().ui->currentLevelObject.get(), nullptr);
    EXPECT_EQ(test::levelBlocks(game->scene(), main()), 0u);  // only the showcase's building stands
    EXPECT_FALSE(main().ui->ControlPanel->activeSelf());
}

TEST_F(LevelWindowTest, TheWeaponArrowsSwitchToTheRocketAndBack) {
    click(widget("ChangeRightWeaponBtn"));
    EXPECT_EQ(main().ui->data->WeaponType, "Rocket");
    EXPECT_TRUE(readyToShoot());
    click(widget("ChangeLeftWeaponBtn"));
    EXPECT_EQ(main().ui->data->WeaponType, "Sphere");
}

TEST_F(LevelWindowTest, TheF3OverlayLeavesTheControlPanelClear) {
    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        e.key.windowID = windowId();
        push(e);
    };
    game->step(kDt, true);
    // A copy, so the first picture is still there to compare after the second capture.
    std::vector<uint8_t> before = game->capturedPixels();
    key(SDLK_F3);
    steps(2);
    game->step(kDt, true);
    const std::vector<uint8_t>& after = game->capturedPixels();
    ASSERT_EQ(before.size(), after.size());
    // Pixels that changed in a box of window pixels (rows are stored bottom-up).
    auto changed = [&](SDL_Point centre, int half) {
        int n = 0;
        for (int y = centre.y - half; y < centre.y + half; ++y)
            for (int x = centre.x - half; x < centre.x + half; ++x) {
                // Window y = 330 is stored row 360 - 1 - 330 = 29, so x = 60 starts at byte (29 *
                // 640 + 60) * 4 = 74480. Only the first of the pixel's four bytes is compared. The
                // box is not clipped, so its centre must lie at least half a box from the window's
                // edges.
                size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
                n += std::abs(int(before[i]) - int(after[i])) > 30;
            }
        return n;
    };
    EXPECT_GT(changed({60, kHeight - 30}, 20), 50);  // the overlay, bottom left
    for (const char* name : {"MenuButton", "ResetButton", "RotateLeft", "ChangeRightWeaponBtn"})
        EXPECT_EQ(changed(widget(name), 15), 0) << name;
}

TEST_F(LevelWindowTest, TheMixerHasMusicAndSoundEffectGroupsWithTheirParameters) {
    AudioMixer& mixer = game->scene().service<Audio>()->mixer();
    int music = mixer.findGroup("Music"), sfx = mixer.findGroup("SFX");
    // Asserted, not just expected, because both indices are passed on to group and gain below.
    ASSERT_GT(music, AudioMixer::kMaster);
    ASSERT_GT(sfx, AudioMixer::kMaster);
    EXPECT_EQ(mixer.group(music).parent, AudioMixer::kMaster);
    EXPECT_EQ(mixer.group(sfx).parent, AudioMixer::kMaster);
    // The parameter is in decibels: -20 gives 10^(-20/20) = 0.1. The music gain must stay as it
    // was.
    EXPECT_TRUE(mixer.setFloat("SFX Sounds", -20));
    EXPECT_NEAR(mixer.gain(sfx), 0.1f, 1e-4f);
    EXPECT_NEAR(mixer.gain(music), GameData{}.MusicValue, 1e-4f);  // the record's music level
    EXPECT_TRUE(mixer.setFloat("Music", -80));
    // Plain conversion of -80 decibels would leave 0.0001; the bottom of the range has to be exact
    // silence.
    EXPECT_FLOAT_EQ(mixer.gain(music), 0.0f);
}

class RussianLevelWindowTest : public LevelWindowTest {
protected:
    // Replaces the base SetUp rather than adding to it, so the window is opened once, in Russian.
    void SetUp() override { open("Russian"); }
};

TEST_F(RussianLevelWindowTest, ThePanelSpeaksTheChosenLanguageAndKeepsIt) {
    EXPECT_EQ(main().ui->SpheraTMP->text, "Шар");
    // The first game is closed before the second one starts on the same data directory, so the
    // language can only come from what was stored there.
    game.reset();
    Options o;
    o.dataDir = dataDir_.path().string();
    o.level = 1;
    render::WindowSettings s;
    s.width = kWidth;
    s.height = kHeight;
    s.hidden = true;
    std::string error;
    game = GameWindow::open(o, s, error);  // no --language: the stored one
    ASSERT_TRUE(game) << error;
    steps(3);
    EXPECT_EQ(main().ui->SpheraTMP->text, "Шар");
}

}  // namespace
