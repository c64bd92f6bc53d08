/*
 * Drives the input service with a scripted backend and checks what game code sees per frame.
 * Events queued on the script take effect at the next scene frame, which turns them into touches
 * with phases and deltas, key states and a wheel value. A game pad goes through the same touches:
 * its stick drags a virtual finger and the confirm key taps the middle of the screen. Tests
 * therefore always script first, run a frame, then read.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

using namespace bf;

namespace {
struct Fixture {
    Scene scene;
    // Not owned: the backend belongs to the input service, which belongs to the scene, so the
    // pointer is good for as long as the scene lives.
    ScriptedInput* script;
    Input* input;
    Fixture() {
        auto backend = std::make_unique<ScriptedInput>();
        // Taken before the move below, which leaves the unique pointer empty.
        script = backend.get();
        input = &scene.setService(std::make_unique<Input>(std::move(backend)));
    }
};
}  // namespace

TEST(Input, PhasesAndDeltasAcrossFrames) {
    Fixture f;
    f.script->down(1, {100, 100});
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 1);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Began);
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Stationary);
    f.script->move(1, {110, 95});
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Moved);
    // From (100, 100) to (110, 95) since the last frame.
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{10, -5}));
    // Lifted without moving in its last frame: an ended touch with no delta.
    f.script->up(1, {110, 95});
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{0, 0}));
    // An ended touch stays visible for exactly one frame, so game code can react to it, and is
    // gone in the next.
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touchCount(), 0);
}

TEST(Input, MovedWhenLiftedKeepsTheDelta) {
    Fixture f;
    f.script->down(1, {0, 0});
    f.scene.frame(0.016f);
    f.script->move(1, {5, 0});
    // The move to 5 and the lift at 7 fall in one frame, so the delta is counted from last frame's
    // 0 and is 7, not 2.
    f.script->up(1, {7, 0});
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{7, 0}));
}

TEST(Input, TwoFingersInOrder) {
    Fixture f;
    f.script->down(7, {0, 0});
    // The lower finger id comes second on purpose: touches keep the order in which they went down,
    // not the order of their ids.
    f.script->down(3, {50, 50});
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 2);
    EXPECT_EQ(f.input->touch(0).fingerId, 7);
    EXPECT_EQ(f.input->touch(1).fingerId, 3);
    f.script->up(7, {0, 0});
    f.scene.frame(0.016f);
    // The first frame shows finger 7 as ended, the second drops it, and finger 3 moves up to index
    // 0.
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 1);
    EXPECT_EQ(f.input->touch(0).fingerId, 3);
}

TEST(Input, KeysArePressedOnceAndHeldUntilReleased) {
    Fixture f;
    f.script->key(Key::Left, true);
    f.scene.frame(0.016f);
    EXPECT_TRUE(f.input->pressed(Key::Left));
    EXPECT_TRUE(f.input->held(Key::Left));
    f.script->key(Key::Left, true);  // a second down while held is no new press
    f.scene.frame(0.016f);
    EXPECT_FALSE(f.input->pressed(Key::Left));
    EXPECT_TRUE(f.input->held(Key::Left));
    f.script->key(Key::Left, false);
    f.scene.frame(0.016f);
    EXPECT_FALSE(f.input->held(Key::Left));
    // Down and up between two frames still counts as a press.
    f.script->back();
    f.scene.frame(0.016f);
    EXPECT_TRUE(f.input->backPressed());
    // The release came in the same frame, so the press is reported although the key is no longer
    // down.
    EXPECT_FALSE(f.input->held(Key::Back));
    f.scene.frame(0.016f);
    EXPECT_FALSE(f.input->backPressed());
}

TEST(Input, LeftStickDragsAFingerFromTheMiddleAndLettingGoFiresNothing) {
    Fixture f;  // 1280 x 720
    f.script->setPad({true, {1, 0}, {}, 0, 0});
    f.scene.frame(0.1f);
    ASSERT_EQ(f.input->touchCount(), 1);
    const Touch& t = f.input->touch(0);
    EXPECT_EQ(t.fingerId, Input::kPadFinger);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // The drag of the first frame is already in the starting position: the middle, 640, plus the
    // speed times 0.1 s.
    EXPECT_NEAR(t.position.x, 640 + Input::kPadDragSpeed * 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(t.position.y, 360);
    EXPECT_TRUE(f.input->padInUse());
    f.scene.frame(0.1f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Moved);
    f.script->setPad({true, {}, {}, 0, 0});
    f.scene.frame(0.1f);
    // Centring the stick cancels the finger instead of ending it, so that a release which would
    // fire a shot is not seen.
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Canceled);
    f.scene.frame(0.1f);
    EXPECT_EQ(f.input->touchCount(), 0);
    // The mouse takes over: no crosshair.
    f.script->down(0, {10, 10});
    f.scene.frame(0.1f);
    EXPECT_FALSE(f.input->padInUse());
}

TEST(Input, ConfirmTapsTheMiddleUnlessTheInterfaceHasFocus) {
    Fixture f;
    f.script->tapKey(Key::Confirm, true);
    // The tap is spread over two frames, Began in this one and Ended in the next, so game code
    // sees a whole touch.
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 1);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(f.input->touch(0).position, (Vec2{640, 360}));
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{0, 0}));  // a still tap: the shot fires
    f.scene.frame(0.016f);
    // With the interface in charge the key makes no touch, yet still reads as pressed so that the
    // interface can use it.
    f.input->setConfirmTakenByInterface(true);
    f.script->tapKey(Key::Confirm, true);
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touchCount(), 0);
    EXPECT_TRUE(f.input->pressed(Key::Confirm));
}

TEST(Input, RightStickAndTriggersTurnTheWheel) {
    Fixture f;
    f.script->setPad({true, {}, {0, 0.5f}, 0, 0});
    f.scene.frame(0.5f);
    // Half deflection times the speed times a frame of 0.5 s: the wheel follows time, not the
    // number of frames.
    EXPECT_NEAR(f.input->wheel(), 0.5f * Input::kPadWheelSpeed * 0.5f, 1e-4f);
    f.script->setPad({true, {}, {}, 1, 0});  // left trigger zooms out
    f.scene.frame(0.5f);
    EXPECT_NEAR(f.input->wheel(), -Input::kPadWheelSpeed * 0.5f, 1e-4f);
    // The stick is at full deflection here, so only the unplugged flag can bring the wheel to 0.
    f.script->setPad({false, {}, {0, 1}, 0, 0});  // unplugged: nothing
    f.scene.frame(0.5f);
    EXPECT_EQ(f.input->wheel(), 0);
}
