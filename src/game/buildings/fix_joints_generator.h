#pragma once
// A weld point: a small child of a block template. When its block has just
// been made it joins the bricks around it in a chain of breakable fixed
// joints, releases its block to the simulation and removes itself. Its reach
// is its own local scale along X divided by 1.5.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace bf {

class FixJointsGenerator : public Behaviour<FixJointsGenerator> {
public:
    LayerMask rbLayerMask = 0;  // layers the weld sphere sees
    int breakForce = 0;
    int breakTorque = 0;
    int massScale = 1;
    int connectedMassScale = 1;

    Ref<RigidBody> parentBody;  // the block's body, found when it is released

    float reach() const;
    void onStart() override;
    // Unfreezes the block and hands it to the simulation; again is harmless.
    void ReleaseBlock();

private:
    Sequence WeldNeighbours(std::vector<Ref<Collider>> bricks);
    Sequence ReleaseBlockLater();
};

}  // namespace bf
