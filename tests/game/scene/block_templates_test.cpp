/*
 * Compares each block template with its row in the block table, then checks the ground that blocks
 * stand on. Templates are read directly, without a scene, so what they carry here is what
 * makeBlockTemplates gave them.
 */
#include "game/scene/block_templates.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/physics/physics.h"
#include "game/buildings/block_orientation.h"
#include "game/scene/block_table.h"
#include "game/scene/ground.h"

using namespace bf;

TEST(BlockTemplates, OnePerKindFromTheTable) {
    BlockTemplates t = makeBlockTemplates();
    for (const auto& def : kBlockDefs) {
        GameObject& g = t.of(def.kind);
        SCOPED_TRACE(g.name);
        EXPECT_EQ(vocab::blockKindOf(g.name), def.kind);  // recognisable by its own name test
        EXPECT_EQ(g.scene(), nullptr);
        EXPECT_EQ(g.tag(), vocab::kTagBrick);
        EXPECT_EQ(g.layer, vocab::kBricksLayer);
        auto* mesh = g.get<MeshFilter>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->mesh, blockMesh(def.kind));
        // The first vertex has to be the lowest corner: a block of size (2, 1, 1) starts at (-1,
        // -0.5, -0.5).
        EXPECT_EQ(mesh->mesh->vertices[0], def.size * -0.5f);
        EXPECT_EQ(g.get<MeshRenderer>()->material, def.material);
        ASSERT_NE(g.get<BoxCollider>(), nullptr);
        EXPECT_EQ(g.get<BoxCollider>()->size(), def.size);
        ASSERT_NE(g.get<RigidBody>(), nullptr);
        EXPECT_EQ(g.get<RigidBody>()->mass(), def.mass);
    }
}

TEST(BlockTemplates, SixProbeHeightsDifferForEveryBlock) {
    BlockTemplates t = makeBlockTemplates();
    for (const auto& def : kBlockDefs) {
        const GameObject& g = t.of(def.kind);
        // The set drops equal values, so two probes that agree after rounding leave fewer than six
        // entries and fail the block.
        std::set<double> heights;
        for (const auto& p : kSixProbes)
            heights.insert(round4(probeVertex(g, vertexZero(g, "template"), p).y));
        EXPECT_EQ(heights.size(), 6u) << g.name;
    }
}

TEST(Ground, StaticBaseWhoseTopIsYZero) {
    Scene scene;
    GameObject& ground = makeGround(scene);
    EXPECT_EQ(ground.tag(), vocab::kTagBase);
    EXPECT_EQ(ground.get<RigidBody>(), nullptr);
    auto* box = ground.get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The top is the centre plus half the height, so a base 1 high must sit at y = -0.5.
    EXPECT_FLOAT_EQ(ground.position().y + box->size().y / 2, 0.0f);
    EXPECT_EQ(scene.findWithTag(vocab::kTagBase), &ground);
}
