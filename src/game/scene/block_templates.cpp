#include "game/scene/block_templates.h"

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/scene/block_behaviours.h"
#include "game/scene/block_table.h"

namespace bf {

BlockTemplates makeBlockTemplates() {
    BlockTemplates t;
    for (const auto& def : kBlockDefs) {
        auto obj = std::make_unique<GameObject>(def.templateName);
        obj->setTag(vocab::kTagBrick);
        obj->layer = vocab::kBricksLayer;
        obj->add<MeshFilter>(blockMesh(def.kind));
        obj->add<MeshRenderer>(def.material);
        obj->add<BoxCollider>(def.size);
        obj->add<RigidBody>().setMass(def.mass);
        equipBlock(*obj, def);
        t.blocks[size_t(def.kind)] = std::move(obj);
    }
    return t;
}

}  // namespace bf
