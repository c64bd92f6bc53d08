#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics.h"

namespace bf {

struct PhysicsWorld::Impl {
    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    bool matrix[kLayerCount][kLayerCount];
};

PhysicsWorld::PhysicsWorld(Scene&, PhysicsSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    for (auto& row : impl_->matrix)
        for (auto& v : row) v = true;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    impl_->matrix[a][b] = impl_->matrix[b][a] = collide;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return impl_->matrix[a][b];
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3, float, LayerMask) const { return {}; }

bool PhysicsWorld::raycast(Vec3, Vec3, float, LayerMask, RaycastHit&) const { return false; }

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

PhysicsStats PhysicsWorld::stats() const { return {}; }

void PhysicsWorld::fixedStep(Scene&, float dt) { impl_->world.stepSimulation(dt, 0); }

}  // namespace bf
