#include "game/menu/camera_motion.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace bf {
namespace {
float frameTime(const Component& c) { return c.scene()->time().deltaTime; }

void turnAboutOwnAxis(GameObject& o, Vec3 axis, float degrees) {
    if (degrees == 0) return;  // a still frame leaves the pose exactly as it was
    o.setLocalRotation((o.localRotation() * Quat::angleAxis(degrees, axis)).normalized());
}
}  // namespace

void RotationHorizontal::onUpdate() {
    turnAboutOwnAxis(gameObject(), Vec3::up(), speed * frameTime(*this));
}

void RotationVertical::onStart() { turnAngle = maxAngel; }

void RotationVertical::onUpdate() {
    currentAngle = gameObject().localRotation().eulerAngles().x;
    const bool tiltingNegatively = block;
    if (tiltingNegatively) {
        // Just past the horizontal the angle wraps to almost 360, which is what turns it back.
        if (currentAngle > turnAngle + 25) {
            block = false;
            turnAngle = random::between(maxAngel - 25, maxAngel);
        }
        tiltStep = -speed * frameTime(*this);
    } else {
        // 335 and up is the wrapped range just below the horizontal.
        if (currentAngle < 335 && currentAngle > turnAngle) block = true;
        tiltStep = speed * frameTime(*this);
    }
    turnAboutOwnAxis(gameObject(), Vec3::right(), tiltStep);
}

void CameraMenuZoom::onStart() {
    upperTurn = maxZoom;
    lowerTurn = minZoom;
}

void CameraMenuZoom::onUpdate() {
    currentZ = gameObject().localPosition().z;
    const bool movingBackwards = block;
    if (movingBackwards) {
        if (currentZ < lowerTurn) {
            block = false;
            upperTurn = random::between(maxZoom - 7, maxZoom);
        }
        zoomStep = -speed * frameTime(*this);
    } else {
        if (currentZ > upperTurn) {
            block = true;
            lowerTurn = random::between(minZoom, minZoom + 10);
        }
        zoomStep = speed * frameTime(*this);
    }
    GameObject& o = gameObject();
    if (zoomStep != 0)
        o.setLocalPosition(o.localPosition() + o.localRotation() * Vec3{0, 0, zoomStep});
}

}  // namespace bf
