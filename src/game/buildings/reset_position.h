#pragma once
// Puts an object back to the local pose it had when it was created, each
// time it is enabled again. Fragment parts carry it, so a reused fragment set
// comes out of the pool assembled.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bf {

class ResetPosition : public Behaviour<ResetPosition> {
public:
    bool first = true;  // the next enable is the first and changes nothing
    Vec3 savedLocalPosition;
    Quat savedLocalRotation;

    void onCreate() override;
    void onEnable() override;
};

}  // namespace bf
