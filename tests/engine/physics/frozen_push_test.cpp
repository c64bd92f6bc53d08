#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"

using namespace bf;

// A blast volume is a sphere collider on a body held on every axis; a block
// deep inside it must be pushed out as by an immovable body, whatever the
// holding body's own mass.
TEST(FrozenBody, PushesLikeAnImmovableOne) {
    struct Case {
        const char* what;
        bool kinematic;
        uint8_t freeze;
        float minSpeed, maxSpeed;
    };
    const Case cases[] = {
        {"held on every axis", false, FreezeAll, 13.5f, 14.5f},
        {"kinematic", true, FreezeNone, 13.5f, 14.5f},
        {"free and light: it flies off instead", false, FreezeNone, 0, 0.1f},
    };
    for (auto& c : cases) {
        Scene scene;
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        GameObject& block = scene.create("block");
        block.setPosition({0, 1, 0});
        block.add<BoxCollider>(Vec3{4, 2, 0.4f});
        auto& body = block.add<RigidBody>();
        body.setMass(1200);
        body.setUseGravity(false);
        GameObject& blast = scene.create("blast");
        blast.setPosition({0, 1, -1.5f});  // 1.4 m of the block inside a 2.7 m sphere
        auto& holder = blast.add<RigidBody>();
        holder.setMass(1);
        holder.setUseGravity(false);
        holder.setConstraints(c.freeze);
        holder.setKinematic(c.kinematic);
        blast.add<SphereCollider>(2.7f);
        scene.frame(0.02f);
        // Contact error reduction 0.2 x 1.4 m over a 0.02 s step: 14 m/s.
        float v = body.velocity().z;
        EXPECT_GE(v, c.minSpeed) << c.what;
        EXPECT_LE(v, c.maxSpeed) << c.what;
    }
}
