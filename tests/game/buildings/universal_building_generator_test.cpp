/*
 * Covers the generator that recognises six tilts and works with two kinds of block. Placeholders
 * and hull children are set up under a building, and one frame then replaces the placeholders with
 * top-level blocks and prepares the hull. The tilt is found by comparing the height of the
 * placeholder's vertex 0 with the heights the template's vertex 0 takes under six probe rotations,
 * after which a yaw aligns the headings. The trigger is activated last, so data that stops the
 * generator midway leaves it inactive.
 */
#include "game/buildings/universal_building_generator.h"

#include <gtest/gtest.h>

#include "building_fixture.h"
#include "game/buildings/block_orientation.h"
#include "game/buildings/hide_collider.h"
#include "game/buildings/vocabulary.h"

using namespace bf;
using namespace bf::test;

namespace {

struct Universal : ::testing::Test {
    Scene scene;
    std::unique_ptr<GameObject> base = makeTemplate("base_block.tpl");
    std::unique_ptr<GameObject> window = makeTemplate("window_block_x_4.tpl");
    GameObject& building = scene.create("building");

    // Hands over the templates as they are at this moment, so a test that replaces base has to do
    // so before attach() or build().
    UniversalBuildingGenerator& attach() {
        auto& g = building.add<UniversalBuildingGenerator>();
        g.baseBlock = *base;
        g.windowBlock = *window;
        return g;
    }
    // The generator runs in the building's first frame.
    void build() {
        if (!building.get<UniversalBuildingGenerator>()) attach();
        scene.frame(0.02f);
    }
    std::vector<GameObject*> blocks() { return rootsNamed(scene, "base_block.tpl"); }
};

TEST_F(Universal, WorkedExample) {
    // For vertex (0.5, -0.25, 1) the six probes give y, -y, -z, z, x and -x, in the order of
    // kSixProbes.
    const float heights[] = {-0.25f, 0.25f, -1.0f, 1.0f, 0.5f, -0.5f};
    for (size_t i = 0; i < kSixProbes.size(); ++i)
        EXPECT_NEAR(probeVertex(*base, kExampleVertex, kSixProbes[i]).y, heights[i], 1e-6) << i;

    // Roll 90 takes the vertex to (0.25, 0.5, 1) and yaw 30 then to (0.7165, 0.5, 0.741). Height
    // 0.5 matches the fifth probe, so the block is stood on its side with yaw 30.
    GameObject& a = addPlaceholder(building, "base_block.001", Quat::euler(0, 30, 90), TurnIn::Rotation, {1, 2, 3});
    GameObject& b = addPlaceholder(building, "base_block.002", Quat::euler(0, -60, 0), TurnIn::Rotation, {4, 0, 0});
    // The vertex is measured from the pivot: the placeholder's position (1, 2, 3) does not enter
    // into it.
    EXPECT_TRUE(near3(placeholderVertex(a, kExampleVertex), {0.7165f, 0.5f, 0.741f}, 1e-3f));
    EXPECT_TRUE(near3(placeholderVertex(b, kExampleVertex), {-0.616f, -0.25f, 0.933f}, 1e-3f));

    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(sameRotation(made[0]->rotation(), Quat::euler(0, 30, 90)));
    EXPECT_TRUE(sameRotation(made[1]->rotation(), Quat::euler(0, -60, 0)));
    EXPECT_TRUE(near3(made[0]->position(), {1, 2, 3}));
    for (GameObject* block : made) {
        EXPECT_EQ(block->parent(), nullptr);
        EXPECT_EQ(block->tag(), vocab::kTagBrick);
        EXPECT_EQ(block->layer, vocab::kBricksLayer);
        auto* body = block->get<RigidBody>();
        EXPECT_EQ(body->constraints(), FreezeAll);
        EXPECT_TRUE(body->isKinematic());
    }
    // Placeholders and the generator are gone at the end of the frame.
    EXPECT_EQ(building.childCount(), 0u);
    EXPECT_EQ(building.get<UniversalBuildingGenerator>(), nullptr);
}

TEST_F(Universal, TurnInVerticesOrRotationGivesTheSameBlock) {
    // The turns reach all six tilt classes, and Euler(-90, yaw, 0) twice with different yaws.
    const Vec3 turns[] = {{-90, 30, 0}, {0, 30, -90}, {0, 0, 0},     {180, -45, 0},
                          {90, 170, 0}, {0, -100, 90}, {-90, -150, 0}};
    for (TurnIn where : {TurnIn::Rotation, TurnIn::Vertices}) {
        // A scene of its own for each variant keeps the block count and order free of the other's
        // blocks.
        Scene s;
        GameObject& b = s.create("building");
        auto& g = b.add<UniversalBuildingGenerator>();
        g.baseBlock = *base;
        for (Vec3 t : turns) addPlaceholder(b, "base_block.001", Quat::euler(t), where);
        s.frame(0.02f);
        auto made = rootsNamed(s, "base_block.tpl");
        ASSERT_EQ(made.size(), std::size(turns));
        for (size_t i = 0; i < made.size(); ++i) {
            Quat want = Quat::euler(turns[i]);
            EXPECT_TRUE(sameRotation(made[i]->rotation(), want))
                << "turn " << i << (where == TurnIn::Vertices ? " in vertices" : " in rotation");
            // Vertex 0 points the same way from the pivot as the placeholder's did.
            EXPECT_TRUE(near3(made[i]->rotation() * kExampleVertex, want * kExampleVertex, 1e-3f));
        }
    }
}

TEST_F(Universal, EqualProbeHeightsTheEarlierClassWins) {
    // Height equals depth: Euler(180,0,0) and Euler(90,0,0) both give -0.3.
    const Vec3 v0{0.5f, 0.3f, 0.3f};
    base = makeTemplate("base_block.tpl", v0);
    // Under this turn vertex 0 lies at height -0.3, which fits both the second and the third
    // probe. The block ends up with another rotation than the placeholder, although vertex 0 lands
    // on the same spot.
    addPlaceholder(building, "base_block.001", Quat::euler(90, 0, 0), TurnIn::Rotation, {}, v0);
    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), 1u);
    // Classed as upside down; yaw turns (0.5, 0.3) onto (0.5, -0.3).
    EXPECT_TRUE(sameRotation(made[0]->rotation(), Quat::euler(180, -61.9275f, 0)));
}

TEST_F(Universal, MismatchedScaleKeepsRotationAndWritesTheDiagnostic) {
    log::Capture cap;
    GameObject& p = addPlaceholder(building, "base_block.001", Quat::euler(0, 30, 0));
    // Scaling moves the vertex from height -0.25 to -0.375, which none of the six probes gives. No
    // class fits, so the block keeps the placeholder's own rotation.
    p.setLocalScale({1.5f, 1.5f, 1.5f});
    addPlaceholder(building, "base_block.002", Quat::euler(0, 30, 0));
    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(sameRotation(made[0]->rotation(), Quat::euler(0, 30, 0)));
    EXPECT_EQ(made[0]->localScale(), Vec3::one());  // the scale is never carried over
    // Compared character for character, so a change to the generator's message has to be repeated
    // here.
    const std::string line =
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! Блок без поворота"
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
    // The unscaled second placeholder matches a class and adds no line.
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].text, line);
    EXPECT_EQ(cap.lines()[0].level, log::Level::Debug);
}

// Children are handled in order, and a trigger or tmp child counts once a collider has come before
// it. The names are therefore listed in a deliberate order, and moving one changes the expected
// result.
TEST_F(Universal, HullChildrenInChildOrder) {
    auto hull = [&](const std::string& name, bool active = true) -> GameObject& {
        GameObject& c = building.createChild(name);
        c.add<MeshFilter>(makeBoxMesh({10, 10, 10}));
        c.add<MeshRenderer>();
        c.setActive(active);
        return c;
    };
    GameObject& earlyTmp = hull("tmp_early");
    GameObject& earlyTrigger = hull("trigger_early");
    // The capital C keeps this from being a collider, since names are matched by case. It also
    // does not open the way for later triggers.
    GameObject& capital = hull("house_Collider");
    // Starts inactive to show that the generator switches colliders on.
    GameObject& first = hull("house_collider_a", false);
    GameObject& second = hull("house_collider_b");
    // With both words in the name the collider reading wins. As the last collider before the
    // trigger, it is also the one the trigger will take down.
    GameObject& both = hull("collider_and_trigger");
    GameObject& trigger = hull("house_trigger");
    GameObject& tmp = hull("tmp_plane");
    GameObject& lamp = hull("lamp");
    // Having "block" in the name does not make this a placeholder, so it is neither replaced nor
    // altered.
    GameObject& bareSmallWall = hull("wall_block_x_4");
    addPlaceholder(building, "base_block.001", Quat::identity());
    build();

    for (GameObject* c : {&first, &second, &both}) {
        EXPECT_TRUE(c->activeSelf()) << c->name;
        EXPECT_EQ(c->layer, vocab::kBricksColliderLayer) << c->name;
        auto* mc = c->get<MeshCollider>();
        ASSERT_NE(mc, nullptr) << c->name;
        EXPECT_FALSE(mc->convex());
        EXPECT_FALSE(mc->isTrigger());
        EXPECT_EQ(c->get<RigidBody>(), nullptr);
        EXPECT_FALSE(c->get<MeshRenderer>()->enabled());
        EXPECT_EQ(c->get<HideCollider>(), nullptr);
    }
    // The trigger: activated once the blocks stand, aimed at the last collider before it.
    EXPECT_TRUE(trigger.activeSelf());
    auto* tc = trigger.get<MeshCollider>();
    ASSERT_NE(tc, nullptr);
    EXPECT_TRUE(tc->convex());
    EXPECT_TRUE(tc->isTrigger());
    ASSERT_NE(trigger.get<HideCollider>(), nullptr);
    EXPECT_EQ(trigger.get<HideCollider>()->houseCollider.get(), &both);
    EXPECT_FALSE(trigger.get<MeshRenderer>()->enabled());
    EXPECT_FALSE(tmp.activeSelf());
    // Before any collider, and anything unrecognised, stays as authored.
    for (GameObject* c : {&earlyTmp, &earlyTrigger, &capital, &lamp, &bareSmallWall}) {
        EXPECT_TRUE(c->activeSelf()) << c->name;
        EXPECT_EQ(c->get<MeshCollider>(), nullptr) << c->name;
        EXPECT_EQ(c->get<HideCollider>(), nullptr) << c->name;
        EXPECT_TRUE(c->get<MeshRenderer>()->enabled()) << c->name;
        EXPECT_EQ(c->layer, 0) << c->name;
    }
    EXPECT_EQ(blocks().size(), 1u);
    EXPECT_EQ(building.childCount(), 10u);  // only the placeholder went
}

// The trigger is authored active, so the generator itself has to switch it off before the first
// block is created and on again afterwards.
TEST_F(Universal, TriggerIsInactiveWhileBlocksArePlaced) {
    GameObject& c = building.createChild("house_collider");
    c.add<MeshFilter>(makeBoxMesh({1, 1, 1}));
    GameObject& t = building.createChild("house_trigger");
    t.add<MeshFilter>(makeBoxMesh({2, 2, 2}));
    struct Watch : Behaviour<Watch> {
        Ref<GameObject> trigger;
        bool sawActive = false;
        // Runs when the copy is created in the scene, which is the moment the trigger's state
        // matters. It must not run on the template, where trigger is still unset when the
        // component is added.
        void onCreate() override { sawActive = sawActive || trigger->activeSelf(); }
    };
    auto watcher = std::make_unique<GameObject>("base_block.tpl");
    watcher->add<MeshFilter>(pointMesh(kExampleVertex));
    watcher->add<RigidBody>();
    watcher->add<Watch>().trigger = t;
    // Has to happen before build(), which attaches the generator with whatever base holds then.
    base = std::move(watcher);
    addPlaceholder(building, "base_block.001", Quat::identity());
    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]->get<Watch>()->sawActive);
    EXPECT_TRUE(t.activeSelf());
}

// The placeholder's local position is used as the block's world position. With the building at
// (10, 0, 0) and turned by 90 degrees, the placeholder itself stands at (12, 0, -1), yet the block
// goes to (1, 0, 2).
TEST_F(Universal, BlocksStandAtOriginRelativeSpots) {
    building.setLocalPosition({10, 0, 0});
    building.setLocalRotation(Quat::euler(0, 90, 0));
    addPlaceholder(building, "base_block.001", Quat::identity(), TurnIn::Rotation, {1, 0, 2});
    build();
    auto made = blocks();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(near3(made[0]->position(), {1, 0, 2}));
}

// The faulty placeholder sits between two good ones. The first must be built, the faulty one must
// leave no partial block, and the last must not be reached.
TEST_F(Universal, InvalidDataStopsAtThatPlaceholder) {
    enum class Fault { PlaceholderWithoutMesh, PlaceholderEmptyMesh, TemplateWithoutBody, TemplateWithoutMesh };
    for (Fault f : {Fault::PlaceholderWithoutMesh, Fault::PlaceholderEmptyMesh,
                    Fault::TemplateWithoutBody, Fault::TemplateWithoutMesh}) {
        Scene s;
        log::Capture cap;
        auto good = makeTemplate("base_block.tpl");
        auto bad = f == Fault::TemplateWithoutBody ? makeTemplate("window_block_x_4.tpl", kExampleVertex, false)
                   : f == Fault::TemplateWithoutMesh ? std::make_unique<GameObject>("window_block_x_4.tpl")
                                                     : makeTemplate("window_block_x_4.tpl");
        // The body is present, so the missing mesh is the single fault in this case.
        if (f == Fault::TemplateWithoutMesh) bad->add<RigidBody>();
        GameObject& b = s.create("building");
        b.createChild("house_collider").add<MeshFilter>(makeBoxMesh({1, 1, 1}));
        GameObject& trig = b.createChild("house_trigger");
        trig.add<MeshFilter>(makeBoxMesh({2, 2, 2}));
        addPlaceholder(b, "base_block.001", Quat::identity());
        GameObject& faulty = addPlaceholder(b, "window_block_x_4.001", Quat::identity());
        if (f == Fault::PlaceholderWithoutMesh) s.destroy(*faulty.get<MeshFilter>());
        if (f == Fault::PlaceholderEmptyMesh) faulty.get<MeshFilter>()->mesh = std::make_shared<Mesh>();
        addPlaceholder(b, "base_block.002", Quat::identity());
        s.frame(0.02f);  // lets the destroyed filter go before the generator runs
        auto& g = b.add<UniversalBuildingGenerator>();
        g.baseBlock = *good;
        g.windowBlock = *bad;
        s.frame(0.02f);

        EXPECT_EQ(rootsNamed(s, "base_block.tpl").size(), 1u) << int(f);
        EXPECT_TRUE(rootsNamed(s, "window_block_x_4.tpl").empty()) << int(f);
        // Activation comes after the last block, a step that is not reached here.
        EXPECT_FALSE(trig.activeSelf()) << int(f);
        // The generator removes itself at the end of a complete run, so its presence shows that
        // the run was cut short.
        EXPECT_NE(b.get<UniversalBuildingGenerator>(), nullptr) << int(f);
        // Five children less the one placeholder that was built.
        EXPECT_EQ(b.childCount(), 4u) << int(f);  // the faulty and the later placeholder stay
        EXPECT_TRUE(cap.contains("window_block_x_4")) << int(f);
    }
}

}  // namespace
