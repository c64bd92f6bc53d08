/*
 * Feeds made-up SDL events to SdlInput and checks the finger events and wheel steps it hands out.
 * The helpers build mouse and touch events and send them through push(), which queues the event
 * and at once drains the queue into input_->handle(). The results gather inside input_ until
 * poll() or pollWheel() takes them, so the order of the helper calls is the order of the events
 * polled. Where no window can be opened, the tests skip.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/gl_test_support.h"
#include "engine/render/sdl_input.h"
#include "engine/render/window.h"

using namespace bf;
using namespace bf::render;
using Kind = FingerEvent::Kind;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        WindowSettings s;
        s.width = 400;
        s.height = 300;
        s.hidden = true;
        WindowError error;
        window_ = Window::open(s, error);
        if (!window_) GTEST_SKIP() << "no window here: " << error.message;
        // Opening the window may itself queue events; they are dropped so that the first push()
        // does not hand them to input_ as well.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input_ = std::make_unique<SdlInput>(window_->sdl());
    }
    // Through SDL's own queue, as the game loop takes them.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent gives 1 when queued, 0 when an event filter dropped the event and a
        // negative value on error. A failed ASSERT leaves push() only; the calling test runs on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event got;
        while (SDL_PollEvent(&got)) input_->handle(got);
    }
    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window_->sdl());
        push(e);
    }
    void mouseMove(int x, int y, Uint32 state, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = SDL_GetWindowID(window_->sdl());
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlInput> input_;
};

TEST_F(SdlInputTest, TheMouseIsOneFingerInPixelsFromTheBottomLeft) {
    Vec2 size = input_->screenSize();
    ASSERT_GT(size.x, 0);
    float sx = size.x / 400, sy = size.y / 300;  // drawable pixels per window unit
    mouseMove(10, 10, 0);  // hovering is no touch
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);  // nor is the right button
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouseMove(120, 60, SDL_BUTTON_LMASK);
    mouseButton(SDL_MOUSEBUTTONUP, 130, 70);
    mouseMove(140, 80, 0);
    auto ev = input_->poll();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Down);
    EXPECT_EQ(ev[0].fingerId, 0);
    // SDL counts y from the top, the finger events from the bottom: with a 400 x 300 drawable, a
    // press at (100, 50) comes out as (100, 250).
    EXPECT_FLOAT_EQ(ev[0].position.x, 100 * sx);
    EXPECT_FLOAT_EQ(ev[0].position.y, size.y - 50 * sy);
    EXPECT_EQ(ev[1].kind, Kind::Move);
    EXPECT_FLOAT_EQ(ev[1].position.x, 120 * sx);
    EXPECT_EQ(ev[2].kind, Kind::Up);
    EXPECT_FLOAT_EQ(ev[2].position.y, size.y - 70 * sy);
    // The first poll() emptied the list, so an event is handed out once.
    EXPECT_TRUE(input_->poll().empty());
}

TEST_F(SdlInputTest, TouchesTakeTheLowestFreeIdsAndSynthesisedMouseEventsAreIgnored) {
    Vec2 size = input_->screenSize();
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);           // the mouse holds 0
    finger(SDL_FINGERDOWN, 900, 0.25f, 0.5f);           // 1
    finger(SDL_FINGERDOWN, 901, 0.75f, 0.25f);          // 2
    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // echo of a touch
    finger(SDL_FINGERUP, 900, 0.3f, 0.5f);              // 1 is free again
    finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f);            // takes 1
    finger(SDL_FINGERMOTION, 901, 0.8f, 0.25f);
    auto ev = input_->poll();
    // Six of the seven pushes count, as the echo of a touch adds nothing; ev[0] is the mouse
    // press.
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[1].fingerId, 1);
    EXPECT_FLOAT_EQ(ev[1].position.x, 0.25f * size.x);
    EXPECT_FLOAT_EQ(ev[1].position.y, 0.5f * size.y);
    EXPECT_EQ(ev[2].fingerId, 2);
    // 0.25 from the top is 0.75 from the bottom.
    EXPECT_FLOAT_EQ(ev[2].position.y, 0.75f * size.y);
    EXPECT_EQ(ev[3].kind, Kind::Up);
    EXPECT_EQ(ev[3].fingerId, 1);
    EXPECT_EQ(ev[4].kind, Kind::Down);
    EXPECT_EQ(ev[4].fingerId, 1);
    EXPECT_EQ(ev[5].kind, Kind::Move);
    EXPECT_EQ(ev[5].fingerId, 2);

    // Losing focus cancels whatever is held.
    SDL_Event e{};
    // Three are held at this point: the mouse with 0, touch 902 with 1 and touch 901 with 2.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input_->handle(e);
    ev = input_->poll();
    ASSERT_EQ(ev.size(), 3u);
    for (auto& f : ev) EXPECT_EQ(f.kind, Kind::Cancel);
}

TEST_F(SdlInputTest, WheelStepsAddUpUntilPolled) {
    for (int y : {1, 2, -1}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(e);
    // 1 + 2 - 1 gives 2, and the flipped step of 1 counts as -1, which leaves 1. The first poll
    // sets the sum back to 0.
    EXPECT_FLOAT_EQ(input_->pollWheel(), 1);
    EXPECT_FLOAT_EQ(input_->pollWheel(), 0);
}

}  // namespace
