#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace bf {

PhysicsWorld* physicsOf(const Component& c) {
    Scene* s = c.scene();
    return s ? s->service<PhysicsWorld>() : nullptr;
}

GameObject* RaycastHit::object() const { return collider ? &collider->gameObject() : nullptr; }

void RigidBody::setMass(float kg) { mass_ = kg; }
void RigidBody::setLinearDrag(float d) { linearDrag_ = d; }
void RigidBody::setAngularDrag(float d) { angularDrag_ = d; }
void RigidBody::setKinematic(bool on) { kinematic_ = on; }
void RigidBody::setUseGravity(bool on) { useGravity_ = on; }
void RigidBody::setConstraints(uint8_t freeze) { constraints_ = freeze; }
Vec3 RigidBody::velocity() const { return {}; }
void RigidBody::setVelocity(Vec3) {}
Vec3 RigidBody::angularVelocity() const { return {}; }
void RigidBody::setAngularVelocity(Vec3) {}
void RigidBody::addForce(Vec3, ForceMode) {}
void RigidBody::addTorque(Vec3, ForceMode) {}
void RigidBody::movePosition(Vec3 p) { gameObject().setPosition(p); }
void RigidBody::moveRotation(Quat q) { gameObject().setRotation(q); }
bool RigidBody::isSleeping() const { return false; }
void RigidBody::wakeUp() {}
void RigidBody::sleep() {}
void RigidBody::onEnable() {}
void RigidBody::onDisable() {}
void RigidBody::onDestroy() {}

void Collider::setTrigger(bool on) { trigger_ = on; }
RigidBody* Collider::attachedBody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* b = o->get<RigidBody>()) return b;
    return nullptr;
}
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::onDestroy() {}
void Collider::shapeChanged() {}

void BoxCollider::setSize(Vec3 s) { size_ = s; }
void BoxCollider::setCenter(Vec3 c) { center_ = c; }
void SphereCollider::setRadius(float r) { radius_ = r; }
void SphereCollider::setCenter(Vec3 c) { center_ = c; }
void MeshCollider::setConvex(bool on) { convex_ = on; }
std::shared_ptr<const Mesh> MeshCollider::mesh() const {
    if (mesh_) return mesh_;
    auto* f = gameObject().get<MeshFilter>();
    return f ? f->mesh : nullptr;
}
void MeshCollider::setMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }

void FixedJoint::setConnectedBody(RigidBody* body) { connected_ = body; }
Vec3 FixedJoint::currentForce() const { return {}; }
Vec3 FixedJoint::currentTorque() const { return {}; }
void FixedJoint::onEnable() {}
void FixedJoint::onDisable() {}
void FixedJoint::onDestroy() {}

}  // namespace bf
