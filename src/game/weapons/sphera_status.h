#pragma once
// The sphere projectile: comes to rest a while after it lands, and can be
// stopped by the pool.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace bf {

class SpheraStatus : public Behaviour<SpheraStatus> {
public:
    Ref<RigidBody> body;

    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    void StopMotion();
    Sequence SettleAfterLanding(float seconds);
};

}  // namespace bf
