/*
 * Makes each kind twice from its row of the table, once with a free body and once with a frozen
 * one; both share one mesh. The returned struct owns all the objects.
 */
#include "game/scene/block_templates.h"

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/scene/block_behaviours.h"
#include "game/scene/block_table.h"

namespace bf {

namespace {

std::unique_ptr<GameObject> makeBlockTemplate(const BlockDef& def, bool frozen) {
    auto obj = std::make_unique<GameObject>(def.templateName);
    obj->setTag(vocab::kTagBrick);
    obj->layer = vocab::kBricksLayer;
    obj->add<MeshFilter>(blockMesh(def.kind));
    obj->add<MeshRenderer>(def.material);
    obj->add<BoxCollider>(def.size);
    auto& body = obj->add<RigidBody>();
    body.setMass(def.mass);
    if (frozen) {
        body.setConstraints(FreezeAll);
        body.setKinematic(true);
    }
    equipBlock(*obj, def);
    return obj;
}

}  // namespace

BlockTemplates makeBlockTemplates() {
    BlockTemplates t;
    for (const auto& def : kBlockDefs) {
        // The slot comes from the row's kind, not its place in the table, so of() and frozen() can
        // index by kind.
        t.blocks[size_t(def.kind)] = makeBlockTemplate(def, false);
        t.frozenBlocks[size_t(def.kind)] = makeBlockTemplate(def, true);
    }
    return t;
}

}  // namespace bf
