#pragma once
// The rocket: flies straight along its forward axis, faster every physics
// step, until it touches something that is not glass. Then its sphere
// collider becomes a blast volume for exactly one physics step, the effects
// play, the body disappears, and once the explosion has died out the rocket
// is back in the pool.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/particles.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace bf {

class AudioSource;
class ShotController;

class RocketController : public Behaviour<RocketController> {
public:
    Ref<GameObject> rocketBody;
    Ref<ParticleSystem> rocketSmoke;
    Ref<ParticleSystem> rocketExplossion;
    Ref<ParticleSystem> rocketBoom;
    Ref<ParticleSystem> rocketPartsExplossion;

    Ref<AudioSource> explosionAudio;
    Ref<ShotController> shotController;
    Ref<RigidBody> body;
    Ref<SphereCollider> blastVolume;
    int32_t blastStep = 0;  // 0 flying or ready, 1 blast, -1 fading
    bool exploding = false;
    float speedBonus = 0;
    float partsScale = 0;
    int qualityLevel = 0;
    Vec3 restVelocity;
    Quat restRotation;

    void onStart() override;
    void onFixedUpdate() override;
    void onContactBegin(const Contact& contact) override;
    void EndBlast();
    void Recycle();
    void ClearMotion(RigidBody& rb);
    void ResetToPool();
};

}  // namespace bf
