#include "game/weapons/slow_time.h"

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"

namespace bf {

void SlowTime::onTriggerEnter(Collider& other) {
    if (zoneBusy) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == vocab::kTagSphere || tag == vocab::kTagRocket) {
        zoneBusy = true;
        slowingDown = true;
    }
}

void SlowTime::onUpdate() {
    if (!zoneBusy) return;
    Scene& s = *scene();
    const float dt = s.time().deltaTime;  // scaled frame time
    if (slowingDown) {
        float scale = s.time().timeScale;
        if (scale > timeMin) {
            float next = scale - timeSpeed * dt;
            // A frame long enough to take the scale to zero would freeze the
            // game for good (game time stops, so the hold never ends): such a
            // step lands on timeMin instead.
            if (next <= 0) next = timeMin;
            s.setTimeScale(next);
        } else {
            startSequence(HoldSlowMotion());
            slowingDown = false;
        }
    }
    if (speedingUp) {
        float scale = s.time().timeScale;
        if (scale < timeMax) {
            s.setTimeScale(scale + timeSpeed * dt);
        } else {
            s.setTimeScale(timeMax);
            zoneBusy = false;
            speedingUp = false;
        }
    }
}

Sequence SlowTime::HoldSlowMotion() {
    co_await waitSeconds(timeSlowInterval);
    speedingUp = true;
}

}  // namespace bf
