/*
 * Builds the sphere and the rocket as complete objects outside any scene, for a pool to use as
 * templates, and adds the slow-motion box to a parent. The rocket is a small tree: the root
 * carries the body, the blast collider and the RocketController, while children carry the visible
 * box, the smoke and two effects that start inactive. The templates are made first and then passed
 * to addWeaponPools.
 */
#include "game/scene/weapon_templates.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/mesh.h"
#include "engine/core/particles.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/mixer_groups.h"
#include "game/scene/sound_files.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/rocket_controller.h"
#include "game/weapons/slow_time.h"
#include "game/weapons/sphera_status.h"

namespace bf {
namespace {

constexpr int kSpherePoolSize = 3;
constexpr int kRocketPoolSize = 6;
constexpr float kSphereRadius = 0.5f;  // scaled by BallSize at launch
constexpr Vec3 kRocketSize{0.3f, 0.3f, 1.4f};
constexpr float kExplosionScale = 0.12f;

std::unique_ptr<GameObject> makeSphere() {
    auto s = std::make_unique<GameObject>("sphere");
    s->setTag(vocab::kTagSphere);
    s->add<MeshFilter>(makeSphereMesh(kSphereRadius, 24));
    s->add<MeshRenderer>("metal");
    s->add<SphereCollider>(kSphereRadius);
    auto& body = s->add<RigidBody>();
    body.setMass(5000);
    s->add<SpheraStatus>();
    return s;
}

// Leaves emission to the caller: addBurst sets a one-off count, the smoke a steady rate.
ParticleSystem& addEffect(GameObject& o, float lifetime, float speed, float size) {
    auto& p = o.add<ParticleSystem>();
    p.startLifetime = lifetime;
    p.startSpeed = speed;
    p.startSize = size;
    return p;
}

// All its particles at once when it comes on.
ParticleSystem& addBurst(GameObject& o, int count, float lifetime, float speed, float size, Colour colour) {
    auto& p = addEffect(o, lifetime, speed, size);
    p.burst = count;
    p.emissionRate = 0;
    p.duration = 0.1f;
    p.colour = colour;
    return p;
}

std::unique_ptr<GameObject> makeRocket() {
    auto r = std::make_unique<GameObject>("rocket");
    r->setTag(vocab::kTagRocket);
    auto& body = r->add<RigidBody>();
    // It flies by displacement: no gravity, every axis held.
    body.setUseGravity(false);
    body.setConstraints(FreezeAll);
    body.setMass(500);
    // Off from the start, which leaves the child's box as the only collider in use.
    auto& blast = r->add<SphereCollider>(0.25f);
    blast.setEnabled(false);

    GameObject& visible = r->createChild("rocketBody");
    // Blocks and zones see the collider's own object, so it is the rocket too.
    visible.setTag(vocab::kTagRocket);
    visible.add<MeshFilter>(makeBoxMesh(kRocketSize));
    visible.add<MeshRenderer>("metal");
    visible.add<BoxCollider>(kRocketSize);

    GameObject& smokeObj = r->createChild("smoke");
    // At the tail, 1.4 / 2 = 0.7 behind the centre, and turned round to face away from the nose.
    smokeObj.setLocalPosition({0, 0, -kRocketSize.z * 0.5f});
    smokeObj.setLocalRotation(Quat::euler(0, 180, 0));
    auto& smoke = addEffect(smokeObj, 1.2f, 1.5f, 0.6f);
    smoke.looping = true;
    smoke.emissionRate = 40;
    smoke.spreadDegrees = 12;
    smoke.sizeGrowth = 1.2f;
    smoke.colour = {0.8f, 0.8f, 0.8f, 0.7f};

    GameObject& explosionObj = r->createChild("explosion");
    // Made inactive before the burst and the sound are added, so building the template sets off
    // neither; activating the object starts both.
    explosionObj.setActive(false);
    // The blast sets start sizes of tens of units; the effect's own scale brings
    // them down to a fireball a few metres across.
    explosionObj.setLocalScale(Vec3::one() * kExplosionScale);
    auto& explosion = addBurst(explosionObj, 40, 1.5f, 6, 45, {1.0f, 0.55f, 0.15f, 0.9f});
    explosion.endColour = {0.2f, 0.2f, 0.2f, 0};
    // The blast sounds as soon as its effect comes on.
    auto& boomSound = explosionObj.add<AudioSource>();
    boomSound.clip = loadSound("explosion.wav");
    boomSound.playOnEnable = true;
    boomSound.spatialBlend = 1;
    boomSound.outputGroup = mixer::kEffectsGroup;

    // A child of the explosion, so it comes on with it and shares its scale: one still particle of
    // 14.4 * 0.12, about 1.7.
    GameObject& boomObj = explosionObj.createChild("boom");
    auto& boom = addBurst(boomObj, 1, 0.25f, 0, 14.4f, {1, 0.95f, 0.7f, 1});
    boom.duration = 0.05f;

    // Beside the explosion, not under it, so the 0.12 scale does not shrink the debris and it has
    // to be switched on separately.
    GameObject& partsObj = r->createChild("partsExplosion");
    partsObj.setActive(false);
    auto& parts = addBurst(partsObj, 60, 2.0f, 14, 0.5f, {0.35f, 0.3f, 0.25f, 1});
    parts.gravityModifier = 1;

    // Added last, when the children its Refs point to exist.
    auto& rc = r->add<RocketController>();
    rc.rocketBody = visible;
    rc.rocketSmoke = smoke;
    rc.rocketExplossion = explosion;
    rc.rocketBoom = boom;
    rc.rocketPartsExplossion = parts;
    return r;
}

}  // namespace

WeaponTemplates makeWeaponTemplates() { return {makeSphere(), makeRocket()}; }

// The pool receives Refs only; `weapons` still owns both objects and must outlive their use.
// Neither pointer may be null here, as both are dereferenced.
void addWeaponPools(PoolGO& pool, const WeaponTemplates& weapons) {
    pool.allPools.push_back({vocab::kTagSphere, Ref<GameObject>(*weapons.sphere), kSpherePoolSize});
    pool.allPools.push_back({vocab::kTagRocket, Ref<GameObject>(*weapons.rocket), kRocketPoolSize});
}

GameObject& addSlowMotionZone(GameObject& parent, Vec3 size) {
    GameObject& z = parent.createChild("slowMotionZone");
    // A trigger reports what enters without stopping it.
    z.add<BoxCollider>(size).setTrigger(true);
    auto& st = z.add<SlowTime>();
    st.timeMin = 0.15f;
    st.timeMax = 1;
    st.timeSpeed = 3;
    st.timeSlowInterval = 0.4f;
    return z;
}

}  // namespace bf
