#include <gtest/gtest.h>

#include <SDL.h>

#include "app/brickfall/game_window.h"
#include "engine/input/input.h"
#include "engine/render/gl_test_support.h"

using namespace bf;
using namespace bf::app;

// The whole game in a window, in this process, under the leak checker: at exit
// the checker's own walk through the drivers' thread-local blocks can crash,
// depending only on where memory happens to lie. This program is left out of
// leak checking; every other test program still checks the game's code.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        render::WindowSettings s;
        s.width = 640;
        s.height = 360;
        s.hidden = true;
        s.vsync = false;
        std::string error;
        game_ = GameWindow::open(Options{}, s, error);
        if (!game_) GTEST_SKIP() << "no window here: " << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        game_->step(1.0f / 60);
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(game_->window().sdl());
        push(e);
    }
    void drag(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(game_->window().sdl());
        push(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        e.key.windowID = SDL_GetWindowID(game_->window().sdl());
        push(e);
    }
    const Input& input() { return *game_->scene().service<Input>(); }

    std::unique_ptr<GameWindow> game_;
};

TEST_F(GameWindowTest, AClickReachesTheGameAsOneTouchWithItsPhases) {
    Vec2 size = input().screenSize();
    float sx = size.x / 640, sy = size.y / 360;
    button(SDL_MOUSEBUTTONDOWN, 320, 100);
    game_->step(1.0f / 60);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().touch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(input().touch(0).position.x, 320 * sx);
    EXPECT_FLOAT_EQ(input().touch(0).position.y, size.y - 100 * sy);

    drag(340, 90);
    game_->step(1.0f / 60);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input().touch(0).deltaPosition.x, 20 * sx);
    EXPECT_FLOAT_EQ(input().touch(0).deltaPosition.y, 10 * sy);  // up the screen

    game_->step(1.0f / 60);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Stationary);

    button(SDL_MOUSEBUTTONUP, 340, 90);
    game_->step(1.0f / 60);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    game_->step(1.0f / 60);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(GameWindowTest, F3ShowsTheFrameOverlayOverThePicture) {
    game_->step(1.0f / 60, true);
    std::vector<uint8_t> before = game_->capturedPixels();
    key(SDLK_F3);
    game_->step(1.0f / 60);  // a new overlay sizes itself on its first frame
    game_->step(1.0f / 60, true);
    EXPECT_TRUE(game_->overlay().visible);
    const std::vector<uint8_t>& after = game_->capturedPixels();
    ASSERT_EQ(before.size(), after.size());
    // The overlay sits at the bottom left, clear of the level's controls; rows are stored bottom-up.
    int w = game_->renderer().width();
    int changed = 0;
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 200; ++x) {
            size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            changed += std::abs(int(before[i]) - int(after[i])) > 30;
        }
    EXPECT_GT(changed, 200);
    key(SDLK_F3);
    game_->step(1.0f / 60);
    EXPECT_FALSE(game_->overlay().visible);
}

}  // namespace
