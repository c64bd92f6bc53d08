/*
 * Drives the brick wall generator through a small scene and checks the blocks and hull it leaves
 * behind. Each test hangs placeholders and hull children under one building, then calls build(),
 * which attaches the generator and runs a single frame. The results are then read back from the
 * scene's top-level objects, because blocks are not children of the building. Placeholders have to
 * exist before build(), since the generator does its work in that one frame and then removes
 * itself.
 */
#include "game/buildings/brick_wall_generator.h"

#include <gtest/gtest.h>

#include "building_fixture.h"
#include "game/buildings/hide_collider.h"
#include "game/buildings/vocabulary.h"

using namespace bf;
using namespace bf::test;

namespace {

struct BrickWall : ::testing::Test {
    Scene scene;
    std::unique_ptr<GameObject> brick = [] {
        auto t = makeTemplate("brick.tpl");
        // Tag and layer are set on the template because blocks get both from it. Layer 3 serves as
        // a recognisable value to find again on each copy.
        t->setTag(vocab::kTagBrick);
        t->layer = 3;
        return t;
    }();
    // Initialised from scene, so it has to stay declared after it.
    GameObject& building = scene.create("wall");

    void build() {
        building.add<BrickWallGenerator>().baseBlock = *brick;
        scene.frame(0.02f);
    }
    std::vector<GameObject*> blocks() { return rootsNamed(scene, "brick.tpl"); }
};

TEST_F(BrickWall, ThreeTiltClassesAndSilentMisses) {
    log::Capture cap;
    struct Case {
        Vec3 turn;
        TurnIn where;
        Quat expected;
    };
    const Case cases[] = {
        {{0, 30, 0}, TurnIn::Rotation, Quat::euler(0, 30, 0)},
        {{90, 30, 0}, TurnIn::Vertices, Quat::euler(90, 30, 0)},
        {{0, -120, 90}, TurnIn::Vertices, Quat::euler(0, -120, 90)},
        // Not among the three: the block keeps the placeholder's own (here no) rotation.
        {{-90, 30, 0}, TurnIn::Vertices, Quat::identity()},
        {{180, 0, 0}, TurnIn::Vertices, Quat::identity()},
        {{0, 0, -90}, TurnIn::Vertices, Quat::identity()},
    };
    // Placeholders are added in case order, and made[i] is later compared with cases[i]. The check
    // therefore relies on blocks being created in child order.
    for (const auto& c : cases) addPlaceholder(building, "brick.001", Quat::euler(c.turn), c.where);
    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), std::size(cases));
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_TRUE(sameRotation(made[i]->rotation(), cases[i].expected)) << i;
        // Tag and layer come from the template; the generator gives none.
        EXPECT_EQ(made[i]->tag(), vocab::kTagBrick);
        EXPECT_EQ(made[i]->layer, 3);
        EXPECT_EQ(made[i]->get<RigidBody>()->constraints(), FreezeAll);
        EXPECT_TRUE(made[i]->get<RigidBody>()->isKinematic());
    }
    // Three of the six cases match no tilt class, yet nothing may be logged for them. The
    // universal generator differs here and writes a diagnostic.
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_EQ(building.get<BrickWallGenerator>(), nullptr);
}

// A placeholder counts if its name marks it or if it carries the brick tag; the hull children are
// told apart by name.
TEST_F(BrickWall, PlaceholdersByNameOrTagAndTheHull) {
    // The name also contains "collider", but the block reading wins: the object is replaced by a
    // block and not kept as a hull.
    GameObject& named = addPlaceholder(building, "block_collider", Quat::identity());
    GameObject& collider = building.createChild("house_collider");
    collider.add<MeshFilter>(makeBoxMesh({5, 5, 5}));
    collider.add<MeshRenderer>();
    collider.setActive(false);
    GameObject& trigger = building.createChild("house_trigger");
    trigger.add<MeshFilter>(makeBoxMesh({6, 6, 6}));
    trigger.add<MeshRenderer>();
    GameObject& tmp = building.createChild("tmp_guide");
    GameObject& tagged = addPlaceholder(building, "lamp", Quat::identity());
    tagged.setTag(vocab::kTagBrick);
    GameObject& plain = addPlaceholder(building, "lantern", Quat::identity());
    (void)named;
    build();

    EXPECT_EQ(blocks().size(), 2u);  // "block_collider" and the tagged "lamp"
    // Six children went in and the two placeholders were consumed, which leaves the collider, the
    // trigger, tmp_guide and "lantern".
    EXPECT_EQ(building.childCount(), 4u);
    // The collider is set up but not activated.
    EXPECT_FALSE(collider.activeSelf());
    EXPECT_EQ(collider.layer, vocab::kBricksColliderLayer);
    ASSERT_NE(collider.get<MeshCollider>(), nullptr);
    EXPECT_FALSE(collider.get<MeshCollider>()->convex());
    EXPECT_FALSE(collider.get<MeshRenderer>()->enabled());
    // The trigger keeps its authored state.
    EXPECT_TRUE(trigger.activeSelf());
    ASSERT_NE(trigger.get<MeshCollider>(), nullptr);
    EXPECT_TRUE(trigger.get<MeshCollider>()->isTrigger());
    EXPECT_EQ(trigger.get<HideCollider>()->houseCollider.get(), &collider);
    EXPECT_FALSE(trigger.get<MeshRenderer>()->enabled());
    EXPECT_FALSE(tmp.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(plain.tag(), "Untagged");
}

}  // namespace
