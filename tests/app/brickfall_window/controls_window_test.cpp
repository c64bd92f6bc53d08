// The keyboard shortcuts and a gamepad (SDL's virtual game controller) in the
// real window: a level played and left, the menu driven by the d-pad.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/input/input.h"
#include "engine/render/gl_test_support.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/weapons/shot_controller.h"
#include "tests_support/temp_dir.h"

using namespace bf;
using namespace bf::app;

namespace {

// Game time per step. It is fixed, so 30 steps are half a second of game time however fast the
// test runs.
constexpr float kDt = 1.0f / 60;

// Opens the game in a hidden window and advances it by hand. Input is first queued or set through
// SDL and takes effect when the game is next stepped, so the helpers pair each change with steps.
class ControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        // The test's window is hidden and never has the focus; SDL drops pad
        // events for unfocused windows unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        Options o;
        o.level = 1;
        o.dataDir = dataDir_.path().string();
        o.age = 30;  // nothing in front of the level
        o.consent = true;
        render::WindowSettings s;
        s.width = 640;
        s.height = 360;
        s.hidden = true;
        s.vsync = false;
        std::string error;
        game_ = GameWindow::open(o, s, error);
        // A skip here keeps the test body from running, but TearDown still runs, which is why it
        // checks the pad's members first.
        if (!game_) GTEST_SKIP() << "no window here: " << error;
        // Drops the events that opening the window has queued, so the tests start with their own
        // input alone.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        steps(3);
    }
    // Closes the pad before detaching the device behind it. This runs before the members are
    // destroyed, so game_ still exists during these calls.
    void TearDown() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) game_->step(kDt);
    }
    // Only queues the event; a step must follow before the game can react. The event carries the
    // id of the game's window, as a real key press would.
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(game_->window().sdl());
        // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Steps between press and release, so that the game sees them in different frames.
    void tap(SDL_Keycode k) {
        key(k, true);
        steps(1);
        key(k, false);
        steps(1);
    }
    // Plugs in a virtual game controller; SDL lays its buttons and axes out in
    // the controller layer's own order.
    bool plugPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full number of axes and buttons, the controller's enum values can serve
        // directly as indexes in padButton and padAxis.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        padIndex_ = SDL_JoystickAttachVirtualEx(&d);
        if (padIndex_ < 0) return false;
        pad_ = SDL_JoystickOpen(padIndex_);
        steps(2);  // the game hears the pad arrive
        return pad_ != nullptr;
    }
    // Setting a virtual button just stores its state, which SDL picks up at its next update.
    // Without the step in between, the release would overwrite the press before the game saw it.
    void padButton(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad_, b, 1);
        steps(1);
        SDL_JoystickSetVirtualButton(pad_, b, 0);
        steps(1);
    }
    // The axis keeps this value until it is set again, so a test must put it back to 0 to let go
    // of the stick. Full deflection is 32767 one way and -32768 the other.
    void padAxis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(pad_, a, v); }

    MainScene& main() { return game_->scene().service<GameSession>()->main; }
    std::string screen() { return std::string(screenShown(*main().ui)); }
    float yaw() { return main().orbitCentre->children()[0]->rotation().eulerAngles().y; }
    float cameraDistance() { return distance(main().orbitCentre->position(), main().camera->position()); }

    // Declared before game_ and therefore destroyed after it, so the directory outlasts the game
    // that uses it.
    test::TempDir dataDir_;
    std::unique_ptr<GameWindow> game_;
    int padIndex_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(ControlsWindowTest, KeyboardResetsChoosesTheWeaponOrbitsAndGoesBack) {
    ASSERT_EQ(screen(), "playing");
    // Kept only to compare addresses. Playing the level again may destroy the object, so the
    // pointer must not be followed after the reset.
    const GameObject* first = main().ui->currentLevelObject.get();
    tap(SDLK_r);
    steps(1);
    EXPECT_NE(main().ui->currentLevelObject.get(), first) << "R plays the level again";

    tap(SDLK_2);
    EXPECT_EQ(main().ui->data->WeaponType, "Rocket");
    tap(SDLK_1);
    EXPECT_EQ(main().ui->data->WeaponType, "Sphere");

    const float before = yaw();
    key(SDLK_RIGHT, true);
    steps(30);
    key(SDLK_RIGHT, false);
    // The release is only queued until this step, so the angle is read after the game has handled
    // it.
    steps(1);
    const float turned = yaw();
    EXPECT_GT(std::abs(turned - before), 5.0f) << "holding an arrow turns the view";
    steps(10);
    // Compared as equal floats, not within a wide margin, so a view that drifts on after the
    // release fails.
    EXPECT_FLOAT_EQ(yaw(), turned) << "letting go stops it";

    tap(SDLK_ESCAPE);
    EXPECT_EQ(screen(), "menu");
    EXPECT_EQ(main().ui->currentLevelObject.get(), nullptr);
}

TEST_F(ControlsWindowTest, GamepadOrbitsZoomsFiresSwitchesAndGoesBack) {
    if (!plugPad()) GTEST_SKIP() << "no virtual game controller here: " << SDL_GetError();
    ShotController& shot = *main().shot;
    // A shot is recognised below by this turning false, so it has to be true at the start.
    ASSERT_TRUE(shot.readyToShoot());

    // The left stick orbits through the drag path and fires nothing.
    const float before = yaw();
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    steps(20);
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Gives the game time to act on the release, so a shot wrongly fired by it would show in the
    // check below.
    steps(3);
    EXPECT_GT(std::abs(yaw() - before), 5.0f);
    EXPECT_TRUE(shot.readyToShoot()) << "letting go of the stick is no tap";
    EXPECT_TRUE(game_->scene().service<Input>()->padInUse()) << "the crosshair shows";

    // The right stick zooms through the wheel path.
    const float far = cameraDistance();
    padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // pushed away: zoom in
    steps(30);
    padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
    steps(2);
    // Asks for more than one unit of change, so a tiny shift of the camera does not pass as
    // zooming.
    EXPECT_LT(cameraDistance(), far - 1);

    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(main().ui->data->WeaponType, "Rocket");
    padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(main().ui->data->WeaponType, "Sphere");

    padButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(shot.readyToShoot()) << "A fires at the crosshair";

    padButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(screen(), "menu");
}

TEST_F(ControlsWindowTest, TheDpadDrivesTheMenuAndAPressesTheFocusedButton) {
    if (!plugPad()) GTEST_SKIP() << "no virtual game controller here: " << SDL_GetError();
    // The fixture starts inside a level, so B is needed first to reach the menu.
    padButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(screen(), "menu");
    auto* events = game_->scene().service<ui::EventSystem>();
    const ui::Selectable* start = main().ui->startBtn.get();
    padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // The first press of the d-pad has to put the focus on something, since the walk below moves
    // on from there.
    ASSERT_NE(events->focused(), nullptr);
    // Walk to the start button (the first in the menu's column) and press it.
    for (int i = 0; i < 6 && events->focused() != start; ++i)
        padButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // The walk stops after six presses at most, so a start button that cannot be reached fails
    // here instead of looping forever.
    ASSERT_EQ(events->focused(), start);
    padButton(SDL_CONTROLLER_BUTTON_A);
    steps(1);
    EXPECT_EQ(screen(), "levels");
    // From the level list B goes back one screen, to the menu.
    padButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(screen(), "menu");
}

TEST_F(ControlsWindowTest, APadPluggedOutIsForgotten) {
    if (!plugPad()) GTEST_SKIP() << "no virtual game controller here: " << SDL_GetError();
    // The stick is still held over when the pad is taken away, so no release ever arrives from the
    // device and the game has to end the drag by itself.
    padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    steps(2);
    EXPECT_TRUE(game_->scene().service<Input>()->pad().connected);
    SDL_JoystickClose(pad_);
    // Clearing both members keeps TearDown from closing and detaching the pad a second time.
    pad_ = nullptr;
    SDL_JoystickDetachVirtual(padIndex_);
    padIndex_ = -1;
    steps(3);
    EXPECT_FALSE(game_->scene().service<Input>()->pad().connected);
    EXPECT_EQ(game_->scene().service<Input>()->touchCount(), 0) << "the stick's finger is let go";
}

}  // namespace
