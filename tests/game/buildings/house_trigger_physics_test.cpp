// The house trigger in a running simulation, set up by the generator.
#include <gtest/gtest.h>

#include "building_fixture.h"
#include "game/buildings/universal_building_generator.h"
#include "game/buildings/vocabulary.h"

using namespace bf;
using namespace bf::test;

// Runs the whole chain with real physics: the generator sets up hull and trigger, a block standing
// inside must not set the trigger off, and a falling part must.
TEST(HouseTrigger, BlocksInsideLeaveTheHullAndAFallingPartTakesItDown) {
    Scene scene;
    scene.setService(std::make_unique<PhysicsWorld>(scene));
    auto block = makeTemplate("base_block.tpl");
    block->add<BoxCollider>(Vec3{1, 1, 1});
    GameObject& building = scene.create("building");
    GameObject& hull = building.createChild("house_collider");
    hull.add<MeshFilter>(makeBoxMesh({4, 4, 4}));
    GameObject& trigger = building.createChild("house_trigger");
    trigger.add<MeshFilter>(makeBoxMesh({8, 8, 8}));
    addPlaceholder(building, "base_block.001", Quat::identity());
    building.add<UniversalBuildingGenerator>().baseBlock = *block;

    // The first frame builds the block and the other nine give the physics time to report it
    // inside the trigger. It carries the brick tag, so the hull stays.
    for (int i = 0; i < 10; ++i) scene.frame(0.02f);
    ASSERT_EQ(rootsNamed(scene, "base_block.tpl").size(), 1u);
    EXPECT_TRUE(hull.activeSelf());
    EXPECT_TRUE(trigger.activeSelf());

    GameObject& part = scene.create("part");
    part.setTag(vocab::kTagBrickPart);
    part.setLocalPosition({0, 8, 0});
    part.add<RigidBody>();
    part.add<SphereCollider>(0.3f);
    // The trigger's top is at y = 4 and the part has radius 0.3, so it touches at about y = 4.3.
    // Falling 3.7 m at 9.81 m/s² takes about 0.87 s, some 43 of the 100 frames allowed.
    for (int i = 0; i < 100 && trigger.activeSelf(); ++i) scene.frame(0.02f);
    EXPECT_FALSE(hull.activeSelf());
    EXPECT_FALSE(trigger.activeSelf());
    EXPECT_GT(part.position().y, 2.0f);  // caught on entering, above the hull
}
