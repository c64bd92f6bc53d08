#include <gtest/gtest.h>

#include "engine/input/input.h"

using namespace bf;

namespace {
struct Fixture {
    Scene scene;
    ScriptedInput* script;
    Input* input;
    Fixture() {
        auto backend = std::make_unique<ScriptedInput>();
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
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{10, -5}));
    // Lifted without moving in its last frame: an ended touch with no delta.
    f.script->up(1, {110, 95});
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{0, 0}));
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touchCount(), 0);
}

TEST(Input, MovedWhenLiftedKeepsTheDelta) {
    Fixture f;
    f.script->down(1, {0, 0});
    f.scene.frame(0.016f);
    f.script->move(1, {5, 0});
    f.script->up(1, {7, 0});
    f.scene.frame(0.016f);
    EXPECT_EQ(f.input->touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(f.input->touch(0).deltaPosition, (Vec2{7, 0}));
}

TEST(Input, TwoFingersInOrder) {
    Fixture f;
    f.script->down(7, {0, 0});
    f.script->down(3, {50, 50});
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 2);
    EXPECT_EQ(f.input->touch(0).fingerId, 7);
    EXPECT_EQ(f.input->touch(1).fingerId, 3);
    f.script->up(7, {0, 0});
    f.scene.frame(0.016f);
    f.scene.frame(0.016f);
    ASSERT_EQ(f.input->touchCount(), 1);
    EXPECT_EQ(f.input->touch(0).fingerId, 3);
}
