#pragma once
// A slow-motion zone: when the sphere or a rocket enters its trigger, the
// global time scale ramps down to timeMin, holds, and ramps back to timeMax.
#include "engine/core/component.h"

namespace bf {

class SlowTime : public Behaviour<SlowTime> {
public:
    float timeMin = 0.2f;
    float timeMax = 1;
    float timeSpeed = 2;          // time-scale units per second of game time
    float timeSlowInterval = 1;   // hold, in game time

    bool zoneBusy = false;
    bool slowingDown = false;
    bool speedingUp = false;

    void onTriggerEnter(Collider& other) override;
    void onUpdate() override;
    Sequence HoldSlowMotion();
};

}  // namespace bf
