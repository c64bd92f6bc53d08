/*
 * Exercises two small behaviours without running a frame. The hull trigger is tested by calling
 * its enter callback directly with colliders of differently tagged objects. The pose reset is
 * tested by moving a piece and switching its parent off and on, which has to bring back the local
 * pose recorded when the piece was created.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/hide_collider.h"
#include "game/buildings/reset_position.h"
#include "game/buildings/vocabulary.h"

using namespace bf;

namespace {

TEST(HideCollider, OnlyANonBlockTakesTheHullDown) {
    Scene scene;
    GameObject& hull = scene.create("house_collider");
    GameObject& trigger = scene.create("house_trigger");
    auto& hide = trigger.add<HideCollider>();
    hide.houseCollider = hull;
    GameObject& block = scene.create("block");
    block.setTag(vocab::kTagBrick);
    auto& blockCollider = block.add<BoxCollider>();
    GameObject& part = scene.create("part");
    part.setTag(vocab::kTagBrickPart);
    auto& partCollider = part.add<BoxCollider>();

    // The block goes first because a brick must leave both objects active. The part's entry then
    // switches off the hull and the trigger itself, so the reverse order would prove nothing about
    // bricks.
    hide.onTriggerEnter(blockCollider);
    EXPECT_TRUE(hull.activeSelf());
    EXPECT_TRUE(trigger.activeSelf());
    hide.onTriggerEnter(partCollider);
    EXPECT_FALSE(hull.activeSelf());
    EXPECT_FALSE(trigger.activeSelf());
}

TEST(ResetPosition, RestoresThePoseOfCreationOnEveryLaterEnable) {
    Scene scene;
    GameObject& set = scene.create("fragments");
    GameObject& piece = set.createChild("piece");
    piece.setLocalPosition({1, 2, 3});
    piece.setLocalRotation(Quat::euler(0, 45, 0));
    // Added after the pose is set, so the recorded pose is (1, 2, 3) with a 45 degree yaw.
    piece.add<ResetPosition>();  // created active: its first enable is skipped
    EXPECT_EQ(piece.localPosition(), (Vec3{1, 2, 3}));

    // The second round shows that the recorded pose survives a reset and is not replaced by the
    // displaced one.
    for (int round = 0; round < 2; ++round) {
        piece.setLocalPosition({9, -4, 0});
        piece.setLocalRotation(Quat::euler(30, 10, 80));
        set.setActive(false);
        set.setActive(true);
        EXPECT_EQ(piece.localPosition(), (Vec3{1, 2, 3})) << round;
        EXPECT_EQ(piece.localRotation(), Quat::euler(0, 45, 0)) << round;
    }
}

TEST(ResetPosition, CopiesOfATemplateRecordTheirOwnPose) {
    Scene scene;
    GameObject tmpl("set");
    tmpl.createChild("piece").add<ResetPosition>();
    // Set after the component was added: the template is in no scene, so nothing is recorded yet.
    // The copy records (0, 1, 0) when it is instantiated; a pose taken at the add would have been
    // the origin.
    tmpl.child(0).setLocalPosition({0, 1, 0});
    GameObject& copy = scene.instantiate(tmpl, {5, 0, 0}, Quat::identity());
    GameObject& piece = copy.child(0);
    piece.setLocalPosition({3, 3, 3});
    copy.setActive(false);
    copy.setActive(true);
    EXPECT_EQ(piece.localPosition(), (Vec3{0, 1, 0}));
}

}  // namespace
