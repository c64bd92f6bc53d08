/*
 * Drives a pooled rocket through flight, blast and fading, with blastStep as the state that the
 * fixed update and the contact handler share. Flight speed and blast size come from the
 * ShotController on the main camera, which has to set them before the rocket flies. A contact
 * opens the blast, later fixed updates close it, and the rocket is recycled when its explosion
 * effect is no longer alive. ResetToPool cuts this cycle short from any phase.
 */
#include "game/weapons/rocket_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/platform/quality.h"
#include "game/buildings/vocabulary.h"
#include "game/state/usable_values.h"
#include "game/weapons/shot_controller.h"

namespace bf {

void RocketController::onStart() {
    explosionAudio = rocketExplossion ? rocketExplossion->gameObject().get<AudioSource>() : nullptr;
    auto* quality = scene()->service<platform::Quality>();
    qualityLevel = quality ? quality->level() : platform::kDefaultQualityLevel;
    blastStep = 0;
    GameObject* cam = scene()->findWithTag(vocab::kTagMainCamera);
    shotController = cam ? cam->get<ShotController>() : nullptr;
    body = gameObject().get<RigidBody>();
    blastVolume = gameObject().get<SphereCollider>();
    restVelocity = Vec3::zero();
    restRotation = Quat::identity();
}

void RocketController::onFixedUpdate() {
    // A contact leaves blastStep at 0 and sets exploding. The next fixed update makes it 1, which
    // stops the flight, and the one after makes it 2, which ends the blast below.
    if (exploding) ++blastStep;
    if (blastStep == -1 && rocketExplossion && !rocketExplossion->isAlive(true)) Recycle();
    if (blastStep == 0) {
        ShotController* shot = shotController.get();
        float accel = shot ? shot->acceleration : 0;
        float speed = shot ? shot->rocketSpeed : 0;
        // The bonus grows per step and is not scaled by dt: with speed 20 and acceleration 0.5,
        // the first steps run at 20.5, 21 and 21.5. Both values are read anew each step, so
        // changing them on the controller also affects a rocket already in the air.
        speedBonus += accel;
        GameObject& self = gameObject();
        float dt = scene()->time().deltaTime;  // the physics step inside fixed steps
        self.setPosition(self.position() + self.forward() * ((speed + speedBonus) * dt));
    }
    if (blastStep >= 2) EndBlast();
}

void RocketController::onContactBegin(const Contact& contact) {
    // Once the blast is counting or fading, further contacts must not start it again.
    if (blastStep != 0) return;
    if (contact.other && contact.other->name.find(vocab::kNameGlassBlock) != std::string::npos) return;
    ShotController* shot = shotController.get();
    // Two sizes are in play: the raw setting scales the hearing range, while the controller's
    // derived rocketSize scales the effects and the blast. A setting of 2 gives distances of 30
    // and 200, a rocketSize of 1.3 and a blast radius of 1.95.
    float sizeSetting = shot && shot->data ? usable<&GameData::RocketSize>(*shot->data) : 0;
    if (AudioSource* audio = explosionAudio.get()) {
        audio->minDistance = sizeSetting * 15;
        audio->maxDistance = sizeSetting * 100;
    }
    if (rocketExplossion) rocketExplossion->gameObject().setActive(true);
    float size = shot ? shot->rocketSize : 0;
    partsScale = size * 0.065f + 0.5f;
    // Recycle and ResetToPool repeat this quality test, so a changed threshold has to change in
    // all three places.
    if (qualityLevel > 3 && rocketPartsExplossion) {
        GameObject& parts = rocketPartsExplossion->gameObject();
        parts.setActive(true);
        parts.setLocalScale(Vec3::one() * partsScale);
    }
    if (rocketExplossion) rocketExplossion->startSize = size * 25;
    if (rocketBoom) rocketBoom->startSize = size * 8;
    if (rocketSmoke) rocketSmoke->stop();
    if (SphereCollider* blast = blastVolume.get()) {
        blast->setRadius(size * 1.5f);
        blast->setEnabled(true);
    }
    exploding = true;
}

// Only the body and the blast volume go now; the rocket object stays active so that its explosion
// can play out.
void RocketController::EndBlast() {
    if (rocketBody) rocketBody->setActive(false);
    if (blastVolume) blastVolume->setEnabled(false);
    exploding = false;
    blastStep = -1;
    speedBonus = 0;
    if (body) body->setConstraints(FreezeAll);
}

void RocketController::Recycle() {
    if (RigidBody* rb = body.get()) ClearMotion(*rb);
    gameObject().setActive(false);
    // The body was hidden by EndBlast; it is shown again under the inactive rocket, ready for the
    // next spawn.
    if (rocketBody) rocketBody->setActive(true);
    if (rocketExplossion) rocketExplossion->gameObject().setActive(false);
    if (qualityLevel > 3 && rocketPartsExplossion) rocketPartsExplossion->gameObject().setActive(false);
    blastStep = 0;
}

void RocketController::ClearMotion(RigidBody& rb) {
    gameObject().setActive(false);
    rb.setVelocity(restVelocity);
    // The zero vector serves for both linear and angular velocity.
    rb.setAngularVelocity(restVelocity);
    gameObject().setRotation(restRotation);
}

// Does not wait for the explosion to fade, unlike Recycle. Clearing both exploding and blastStep
// matters: a leftover flag would start the blast count on the next flight.
void RocketController::ResetToPool() {
    gameObject().setActive(false);
    if (body) body->setConstraints(FreezeAll);
    if (qualityLevel > 3 && rocketPartsExplossion) rocketPartsExplossion->gameObject().setActive(false);
    if (rocketExplossion) rocketExplossion->gameObject().setActive(false);
    if (blastVolume) blastVolume->setEnabled(false);
    exploding = false;
    if (rocketBody) rocketBody->setActive(true);
    blastStep = 0;
}

}  // namespace bf
