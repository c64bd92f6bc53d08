#include "game/weapons/sphera_status.h"

#include "engine/core/game_object.h"
#include "game/buildings/vocabulary.h"

namespace bf {

void SpheraStatus::onStart() { body = gameObject().get<RigidBody>(); }

void SpheraStatus::onContactBegin(const Contact& contact) {
    if (contact.other && contact.other->tag() == vocab::kTagBase) startSequence(SettleAfterLanding(3));
}

Sequence SpheraStatus::SettleAfterLanding(float seconds) {
    co_await waitSeconds(seconds);
    if (RigidBody* b = body.get()) {
        b->setLinearDrag(1);
        b->setAngularDrag(1);
    }
}

void SpheraStatus::StopMotion() {
    // The pool may stop a sphere that was spawned in this very frame.
    RigidBody* b = body ? body.get() : gameObject().get<RigidBody>();
    if (b) b->setVelocity({});
}

}  // namespace bf
