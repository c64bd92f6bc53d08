// A shipped level as the game plays it: generated, welded, left standing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"
#include "game/scene/ground.h"
#include "game/scene/level_catalogue.h"

using namespace bf;

namespace {

// Blocks joined by joints, as groups: one group is one welded whole.
size_t weldedGroups(const std::vector<GameObject*>& blocks) {
    std::map<const RigidBody*, const RigidBody*> parent;
    for (GameObject* b : blocks) parent[b->get<RigidBody>()] = b->get<RigidBody>();
    auto root = [&](const RigidBody* x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (GameObject* b : blocks)
        for (const FixedJoint* j : b->getAll<FixedJoint>())
            parent[root(b->get<RigidBody>())] = root(j->connectedBody());
    std::set<const RigidBody*> roots;
    for (auto& [body, up] : parent) roots.insert(root(body));
    return roots.size();
}

TEST(WeldedBuilding, ALevelIsWeldedThroughoutAndStandsStill) {
    const auto levels = loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    ASSERT_FALSE(levels.empty());
    BlockTemplates templates = makeBlockTemplates();
    auto building = loadBuildingTemplate(levels.front().model, templates);
    Scene scene;
    auto& world = scene.setService(std::make_unique<PhysicsWorld>(scene));
    makeGround(scene);
    placeBuilding(scene, *building);
    scene.frame(0.02f);  // the blocks are made

    std::map<GameObject*, Vec3> placed;
    for (GameObject* b : scene.findAllWithTag(vocab::kTagBrick)) placed[b] = b->position();
    ASSERT_EQ(placed.size(), size_t(levels.front().blocks));

    scene.frame(0.02f);  // welded and released
    size_t joints = 0;
    for (auto& [b, at] : placed) {
        const auto* body = b->get<RigidBody>();
        EXPECT_FALSE(body->isKinematic()) << b->name;
        EXPECT_EQ(body->constraints(), FreezeNone) << b->name;
        for (const FixedJoint* j : b->getAll<FixedJoint>()) {
            ++joints;
            EXPECT_NE(j->connectedBody(), body);
        }
    }
    EXPECT_GT(joints, placed.size());
    std::vector<GameObject*> blocks;
    for (auto& [b, at] : placed) blocks.push_back(b);
    EXPECT_EQ(weldedGroups(blocks), 1u);
    scene.frame(0.02f);
    for (auto& [b, at] : placed) EXPECT_EQ(b->childCount(), 0u) << b->name;

    for (int i = 0; i < 500; ++i) scene.frame(0.02f);  // ten seconds
    EXPECT_EQ(world.stats().jointsBroken, 0);
    EXPECT_EQ(world.stats().joints, int(joints));
    float worst = 0;
    for (auto& [b, at] : placed) {
        worst = std::max(worst, distance(b->position(), at));
        EXPECT_TRUE(b->get<RigidBody>()->isSleeping()) << b->name;
    }
    EXPECT_LT(worst, 0.01f);
}

}  // namespace

// Houses in a level's description beside its model (buildings/src/NAME.txt).
size_t housesOf(const std::string& model) {
    const auto path = std::filesystem::path(model);
    std::ifstream in(path.parent_path() / "src" / (path.stem().string() + ".txt"));
    size_t houses = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("house ", 0) == 0) ++houses;
    return houses;
}

// The weld points join each house of every shipped level into one welded whole.
TEST(WeldedBuilding, EveryShippedHouseIsOneWeldedWhole) {
    BlockTemplates templates = makeBlockTemplates();
    for (const auto& level : loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json")) {
        SCOPED_TRACE(level.name);
        auto building = loadBuildingTemplate(level.model, templates);
        Scene scene;
        scene.setService(std::make_unique<PhysicsWorld>(scene));
        placeBuilding(scene, *building);
        scene.frame(0);
        scene.frame(0);
        const auto blocks = scene.findAllWithTag(vocab::kTagBrick);
        EXPECT_EQ(blocks.size(), size_t(level.blocks));
        EXPECT_EQ(weldedGroups(blocks), housesOf(level.model));
    }
}
