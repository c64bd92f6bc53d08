// A shipped level as the game plays it: generated, welded, left standing.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"
#include "game/scene/ground.h"
#include "game/scene/level_catalogue.h"
#include "shipped_levels.h"

using namespace bf;

namespace {

TEST(WeldedBuilding, ALevelIsWeldedThroughoutAndStandsStill) {
    const auto levels = loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    ASSERT_FALSE(levels.empty());
    BlockTemplates templates = makeBlockTemplates();
    auto building = loadBuildingTemplate(levels.front().model, templates, levels.front().recipe);
    Scene scene;
    auto& world = scene.setService(std::make_unique<PhysicsWorld>(scene));
    makeGround(scene);
    placeBuilding(scene, *building);
    scene.frame(0.02f);  // the blocks are made

    // Positions are recorded once the blocks exist but before the frame that releases them, so
    // settling at release also counts as movement.
    std::map<GameObject*, Vec3> placed;
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) placed[b] = b->position();
    ASSERT_EQ(placed.size(), size_t(levels.front().blocks));

    scene.frame(0.02f);  // welded and released
    size_t joints = 0;
    for (auto& [b, at] : placed) {
        const auto* body = b->get<RigidBody>();
        EXPECT_FALSE(body->isKinematic()) << b->name;
        EXPECT_EQ(body->constraints(), FreezeNone) << b->name;
        // Each joint is counted at the block that holds it; one connected to its own body would
        // weld nothing.
        for (const FixedJoint* j : b->getAll<FixedJoint>()) {
            ++joints;
            EXPECT_NE(j->connectedBody(), body);
        }
    }
    // Holding n blocks in one piece takes at least n - 1 joints, but the count alone does not
    // prove that they hang together, so weldedGroups must also find a single group.
    EXPECT_GT(joints, placed.size());
    std::vector<GameObject*> blocks;
    for (auto& [b, at] : placed) blocks.push_back(b);
    EXPECT_EQ(test::weldedGroups(blocks).size(), 1u);
    scene.frame(0.02f);
    for (auto& [b, at] : placed) EXPECT_EQ(b->childCount(), 0u) << b->name;

    for (int i = 0; i < 500; ++i) scene.frame(0.02f);  // ten seconds
    EXPECT_EQ(world.stats().jointsBroken, 0);
    // The world's own count must still match the one taken by walking the blocks, so no joint
    // vanished without being counted as broken.
    EXPECT_EQ(world.stats().joints, int(joints));
    float worst = 0;
    for (auto& [b, at] : placed) {
        worst = std::max(worst, distance(b->position(), at));
        EXPECT_TRUE(b->get<RigidBody>()->isSleeping()) << b->name;
    }
    // The limit applies to the block that moved furthest, so one shifted block is enough to fail.
    EXPECT_LT(worst, 0.01f);
}

}  // namespace
