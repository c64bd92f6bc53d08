#pragma once
// A scene with a physics world and quick ways to put bodies in it.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"

namespace bf::test {

class PhysicsScene : public ::testing::Test {
public:
    explicit PhysicsScene(PhysicsSettings settings = {})
        : world(scene.setService(std::make_unique<PhysicsWorld>(scene, settings))) {}

    // One fixed step per call.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) scene.frame(scene.time().fixedDeltaTime);
    }
    void seconds(float s) { step(int(s / scene.time().fixedDeltaTime + 0.5f)); }

    GameObject& box(Vec3 at, Vec3 size = Vec3::one(), float mass = 1, const char* name = "box") {
        GameObject& o = scene.create(name);
        o.setPosition(at);
        o.add<BoxCollider>(size);
        o.add<RigidBody>().setMass(mass);
        return o;
    }
    GameObject& ball(Vec3 at, float radius = 0.5f, float mass = 1, const char* name = "ball") {
        GameObject& o = scene.create(name);
        o.setPosition(at);
        o.add<SphereCollider>(radius);
        o.add<RigidBody>().setMass(mass);
        return o;
    }
    // A static box whose top face is at y = 0.
    GameObject& ground(const char* name = "ground") {
        GameObject& o = scene.create(name);
        o.setPosition({0, -0.5f, 0});
        o.add<BoxCollider>(Vec3{200, 1, 200});
        return o;
    }
    static RigidBody& body(GameObject& o) { return *o.get<RigidBody>(); }

    Scene scene;
    PhysicsWorld& world;
};

// Counts the handlers an object gets.
class Recorder : public Behaviour<Recorder> {
public:
    std::vector<Contact> contacts;
    std::vector<Collider*> triggers;
    std::vector<float> breaks;
    void onContactBegin(const Contact& c) override { contacts.push_back(c); }
    void onTriggerEnter(Collider& c) override { triggers.push_back(&c); }
    void onJointBreak(float f) override { breaks.push_back(f); }
};

}  // namespace bf::test
