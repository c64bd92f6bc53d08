/*
 * Checks a generator that picks placeholders by tag and knows two poses, upright and lying, chosen
 * by the sign of vertex 0's height over the pivot. Tagged placeholders are placed under a
 * building, the generator is added with its template, and one frame turns them into top-level
 * blocks. Body settings come from the template unchanged, and the blocks stay tied to the
 * building's lifetime although they are not its children.
 */
#include "game/buildings/building_generator.h"

#include <gtest/gtest.h>

#include "building_fixture.h"
#include "game/buildings/vocabulary.h"

using namespace bf;
using namespace bf::test;

namespace {

TEST(BuildingGenerator, UprightOrLyingBySignOfVertexZero) {
    Scene scene;
    // With y = 0 a pure yaw keeps the height at exactly 0, the boundary that must still count as
    // upright. Euler(-90, yaw, 0) lifts z = 1 to height +1.
    auto brick = makeTemplate("brick.tpl", {0.5f, 0.0f, 1.0f});  // vertex 0 at pivot height
    brick->get<RigidBody>()->setMass(7);
    GameObject& building = scene.create("house");
    auto add = [&](Quat turn, TurnIn where) -> GameObject& {
        GameObject& p = addPlaceholder(building, "p", turn, where, {}, {0.5f, 0.0f, 1.0f});
        p.setTag(vocab::kTagBrick);
        return p;
    };
    add(Quat::euler(0, 30, 0), TurnIn::Rotation);   // height exactly 0: upright
    add(Quat::euler(-90, 40, 0), TurnIn::Vertices);  // height +1: lying
    addPlaceholder(building, "brick.002", Quat::identity());  // named, not tagged: left alone
    building.add<BuildingGenerator>().baseBlock = *brick;
    scene.frame(0.02f);

    auto made = rootsNamed(scene, "brick.tpl");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(sameRotation(made[0]->rotation(), Quat::euler(0, 30, 0)));
    // Lying: Euler(90, yaw, 0) with yaw turning the placeholder's heading onto
    // that of the template turned by Euler(90, 0, 0).
    Vec2 hP = horizontal(Quat::euler(-90, 40, 0) * Vec3{0.5f, 0, 1});
    Vec2 hU = horizontal(Quat::euler(90, 0, 0) * Vec3{0.5f, 0, 1});
    // hU is (0.5, 0) and hP is the same length turned by 40 degrees, so the expected result is
    // Euler(90, 40, 0).
    EXPECT_TRUE(sameRotation(made[1]->rotation(), Quat::euler(90, signedAngle(hP, hU), 0)));
    // The template's body settings stand.
    for (GameObject* b : made) {
        EXPECT_EQ(b->get<RigidBody>()->constraints(), FreezeNone);
        EXPECT_FALSE(b->get<RigidBody>()->isKinematic());
        EXPECT_EQ(b->get<RigidBody>()->mass(), 7);
    }
    // The untagged "brick.002" is the one child left.
    EXPECT_EQ(building.childCount(), 1u);
    EXPECT_EQ(building.get<BuildingGenerator>(), nullptr);
}

// Turning by 180 degrees about X takes vertex 0 from height -0.25 to +0.25. The sign alone
// decides, so the block is laid at pitch 90 and not set upside down.
TEST(BuildingGenerator, UpsideDownIsBuiltLying) {
    Scene scene;
    auto brick = makeTemplate("brick.tpl");  // upright vertex 0 height -0.25
    GameObject& building = scene.create("house");
    addPlaceholder(building, "p", Quat::euler(180, 0, 0)).setTag(vocab::kTagBrick);
    building.add<BuildingGenerator>().baseBlock = *brick;
    scene.frame(0.02f);
    auto made = rootsNamed(scene, "brick.tpl");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->eulerAngles().x, 90, 0.05);
}

}  // namespace

// Blocks are scene roots and the generator is gone after its frame, so the tie between building
// and blocks has to outlive the generator. It must also cope with a block that was destroyed
// earlier.
TEST(BuildingGenerator, DestroyingTheBuildingTakesItsBlocksAlong) {
    Scene scene;
    auto brick = makeTemplate("brick.tpl", {0.5f, 0.0f, 1.0f});
    GameObject& building = scene.create("house");
    for (int i = 0; i < 3; ++i)
        addPlaceholder(building, "p", Quat::identity(), TurnIn::Rotation, {float(i), 0, 0}, {0.5f, 0.0f, 1.0f})
            .setTag(vocab::kTagBrick);
    building.add<BuildingGenerator>().baseBlock = *brick;
    scene.frame(0.02f);
    auto made = rootsNamed(scene, "brick.tpl");
    ASSERT_EQ(made.size(), 3u);
    scene.destroy(*made[0]);  // one already gone, as a fragmented block would be
    scene.frame(0.02f);
    scene.destroy(building);
    scene.frame(0.02f);
    EXPECT_TRUE(rootsNamed(scene, "brick.tpl").empty());
}
