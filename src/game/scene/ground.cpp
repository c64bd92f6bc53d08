/*
 * Makes one object with two boxes around the same centre: a collider for bodies and a wider mesh
 * for the eye.
 */
#include "game/scene/ground.h"

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_table.h"

namespace bf {

GameObject& makeGround(Scene& scene) {
    GameObject& ground = scene.create("ground");
    ground.setTag(vocab::kTagBase);
    // Half the height, 0.5, below zero puts the top face at y = 0; the drawn box needs the same
    // height to match.
    ground.setLocalPosition({0, -kGroundSize.y * 0.5f, 0});
    ground.add<MeshFilter>(makeBoxMesh(kGroundDrawnSize));
    ground.add<MeshRenderer>(material::kGround);
    ground.add<BoxCollider>(kGroundSize);
    return ground;
}

}  // namespace bf
