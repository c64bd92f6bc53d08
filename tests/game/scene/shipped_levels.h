#pragma once
// The shipped catalogue as the game plays it: each level generated with its
// own generator, welded, left standing on the ground for ten seconds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "game/buildings/hide_collider.h"
#include "game/buildings/vocabulary.h"
#include "game/scene/block_templates.h"
#include "game/scene/building_level.h"
#include "game/scene/ground.h"
#include "game/scene/level_catalogue.h"
#include "tests_support/box_corners.h"

namespace bf::test {

inline std::vector<LevelInfo> shippedLevels() {
    return loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
}

// Levels from this many blocks on stand in the slower group.
inline constexpr int kLargeLevel = 1500;

// Indices of the shipped levels below (or from) kLargeLevel blocks.
inline std::vector<int> shippedLevelIndices(bool large) {
    std::vector<int> out;
    auto levels = shippedLevels();
    for (size_t i = 0; i < levels.size(); ++i)
        if ((levels[i].blocks >= kLargeLevel) == large) out.push_back(int(i));
    return out;
}

// Test names after the levels: "GardenShed" for LevelGardenShed.
inline std::string levelTestName(const ::testing::TestParamInfo<int>& info) {
    std::string key = shippedLevels().at(size_t(info.param)).nameKey;
    return key.rfind("Level", 0) == 0 ? key.substr(5) : "Level" + std::to_string(info.param + 1);
}

// Sizes of the groups of blocks joined by joints: one group is one welded whole.
inline std::vector<size_t> weldedGroups(const std::vector<GameObject*>& blocks) {
    std::map<const RigidBody*, const RigidBody*> parent;
    for (GameObject* b : blocks) parent[b->get<RigidBody>()] = b->get<RigidBody>();
    auto root = [&](const RigidBody* x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    for (GameObject* b : blocks)
        for (const FixedJoint* j : b->getAll<FixedJoint>())
            parent[root(b->get<RigidBody>())] = root(j->connectedBody());
    std::map<const RigidBody*, size_t> sizes;
    for (auto& [body, up] : parent) ++sizes[root(body)];
    std::vector<size_t> out;
    for (auto& [r, n] : sizes) out.push_back(n);
    return out;
}

// No welded whole is smaller than this: nothing small stands on its own.
inline constexpr size_t kSmallestWhole = 16;

// The boxes of the placeholders of a building template, in child order, and
// how many of them are sloped.
struct Placeholders {
    std::vector<std::vector<Vec3>> corners;
    size_t sloped = 0;
};
inline Placeholders placeholdersOf(const GameObject& buildingTemplate) {
    Placeholders p;
    for (const auto& c : buildingTemplate.children())
        if (vocab::blockKindOf(c->name)) {
            p.corners.push_back(sortedCorners(*c->get<MeshFilter>()->mesh, c->localToWorld()));
            p.sloped += sloped(p.corners.back()) ? 1 : 0;
        }
    return p;
}

// Generates level `index` on the ground with its own generator: it makes
// exactly the blocks the tool counted, each filling its placeholder's box,
// sets up its hull, and only sloped blocks get the universal generator's
// diagnostic line. Then it welds, into wholes, and stands ten seconds with
// nothing broken and nothing moved more than a centimetre.
inline void expectLevelStandsWelded(int index) {
    const LevelInfo level = shippedLevels().at(size_t(index));
    SCOPED_TRACE(level.name);
    BlockTemplates templates = makeBlockTemplates();
    auto building = loadBuildingTemplate(level.model, templates, level.recipe);
    const Placeholders expected = placeholdersOf(*building);
    ASSERT_EQ(expected.corners.size(), size_t(level.blocks));
    Scene scene;
    auto& world = scene.setService(std::make_unique<PhysicsWorld>(scene));
    makeGround(scene);
    GameObject* placedBuilding = nullptr;
    {
        log::Capture cap;
        placedBuilding = &placeBuilding(scene, *building);
        scene.frame(0.02f);  // the blocks are made
        const bool universal = level.recipe.generator == BuildingRecipe::Generator::Universal;
        EXPECT_EQ(cap.count("Блок без поворота"), universal ? expected.sloped : 0);
    }
    const auto made = scene.findAllWithTag(vocab::kTagBrick);
    ASSERT_EQ(made.size(), size_t(level.blocks));
    for (size_t i = 0; i < made.size(); ++i) {
        const Mesh& mesh = *made[i]->get<MeshFilter>()->mesh;
        auto got =
            sortedCorners(mesh, Mat4::trs(made[i]->position(), made[i]->rotation(), Vec3::one()));
        for (size_t k = 0; k < got.size(); ++k)
            ASSERT_NEAR(distance(got[k], expected.corners[i][k]), 0, 2e-3) << made[i]->name;
    }
    size_t left = 0, triggers = 0;
    for (auto& c : placedBuilding->children()) {
        if (vocab::blockKindOf(c->name)) ++left;
        if (c->get<HideCollider>() && c->activeSelf()) ++triggers;
    }
    EXPECT_EQ(left, 0u);
    // The building generator sets up no hull.
    EXPECT_EQ(triggers, level.recipe.generator == BuildingRecipe::Generator::Building ? 0u : 1u);

    std::map<GameObject*, Vec3> placed;
    for (GameObject* b : made) placed[b] = b->position();
    scene.frame(0.02f);  // welded and released
    size_t joints = 0;
    for (GameObject* b : made) {
        joints += b->getAll<FixedJoint>().size();
        ASSERT_FALSE(b->get<RigidBody>()->isKinematic()) << b->name;
    }
    for (size_t size : weldedGroups(made)) EXPECT_GE(size, kSmallestWhole);

    for (int i = 0; i < 500; ++i) scene.frame(0.02f);  // ten seconds
    EXPECT_EQ(world.stats().jointsBroken, 0);
    EXPECT_EQ(world.stats().joints, int(joints));
    EXPECT_EQ(scene.findAllWithTag(vocab::kTagBrick).size(), placed.size());  // none broke apart
    float worst = 0;
    const GameObject* worstBlock = nullptr;
    for (auto& [b, at] : placed)
        if (float d = distance(b->position(), at); d > worst) {
            worst = d;
            worstBlock = b;
        }
    EXPECT_LT(worst, 0.01f) << (worstBlock ? worstBlock->name : "");
}

}  // namespace bf::test
