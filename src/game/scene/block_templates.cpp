#include "game/scene/block_templates.h"

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/scene/block_behaviours.h"
#include "game/scene/block_table.h"

namespace bf {

BlockTemplates makeBlockTemplates() {
    BlockTemplates t;
    for (const auto& spec : kBlockSpecs) {
        auto obj = std::make_unique<GameObject>(spec.templateName);
        obj->setTag(vocab::kTagBrick);
        obj->layer = vocab::kBricksLayer;
        obj->add<MeshFilter>(blockMesh(spec.kind));
        obj->add<MeshRenderer>(spec.material);
        obj->add<BoxCollider>(spec.size);
        obj->add<RigidBody>().setMass(spec.mass);
        equipBlock(*obj, spec);
        t.blocks[size_t(spec.kind)] = std::move(obj);
    }
    return t;
}

}  // namespace bf
