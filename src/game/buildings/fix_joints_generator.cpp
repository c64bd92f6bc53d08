/*
 * Links the bricks near a weld point with breakable joints and frees the parent block. onStart
 * collects the colliders and starts the sequences, which do their work after a wait. The release
 * sequence is started in either case, so the block is freed even when there is nothing to weld.
 */
#include "game/buildings/fix_joints_generator.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "game/buildings/vocabulary.h"

namespace bf {

// A local scale of 3 along X gives a radius of 2; the parent's scale is not taken in.
float FixJointsGenerator::reach() const { return gameObject().localScale().x / 1.5f; }

void FixJointsGenerator::onStart() {
    // A scene without a simulation has nothing to weld; the block is still released.
    const PhysicsWorld* world = physicsOf(*this);
    const std::vector<Collider*> found =
        world ? world->overlapSphere(gameObject().position(), reach(), rbLayerMask)
              : std::vector<Collider*>{};
    std::vector<Ref<Collider>> bricks;
    for (Collider* c : found)
        if (c->gameObject().tag() == vocab::kTagBrick) bricks.emplace_back(c);
    // Counts every collider found, not just the bricks.
    if (found.size() > 1) startSequence(WeldNeighbours(std::move(bricks)));
    startSequence(ReleaseBlockLater());
}

// Bricks A, B and C give the joints A-B and B-C, in the order the overlap query returned them.
// They are held as Refs because a collider may be gone after the wait; get() is then null and its
// pairs get no joint.
Sequence FixJointsGenerator::WeldNeighbours(std::vector<Ref<Collider>> bricks) {
    co_await waitSeconds(0);
    for (size_t i = 0; i + 1 < bricks.size(); ++i) {
        Collider* here = bricks[i].get();
        Collider* next = bricks[i + 1].get();
        RigidBody* nextBody = next ? next->gameObject().get<RigidBody>() : nullptr;
        if (here && nextBody) {
            auto& joint = here->gameObject().add<FixedJoint>();
            joint.breakTorque = float(breakTorque);
            joint.breakForce = float(breakForce);
            joint.enablePreprocessing = false;
            joint.setConnectedBody(nextBody);
            joint.massScale = float(massScale);
            joint.connectedMassScale = float(connectedMassScale);
        }
        // Reached for each pair, joined or not; repeating the release only sets the same values.
        // With fewer than two bricks the loop is skipped and ReleaseBlockLater does this alone.
        ReleaseBlock();
        scene()->destroy(gameObject());
    }
}

Sequence FixJointsGenerator::ReleaseBlockLater() {
    co_await waitSeconds(0);
    ReleaseBlock();
    scene()->destroy(gameObject());
}

void FixJointsGenerator::ReleaseBlock() {
    GameObject* block = gameObject().parent();
    RigidBody* body = block ? block->get<RigidBody>() : nullptr;
    if (!body) throw std::runtime_error("weld point '" + gameObject().name + "' is not on a block with a rigid body");
    parentBody = body;
    body->setConstraints(FreezeNone);
    body->setKinematic(false);
}

}  // namespace bf
