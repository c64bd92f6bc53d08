/*
 * Checks that a scene makes a full, independent copy of an object tree built outside it. The main
 * test fills a template with one field of each kind the copier must tell apart, copies it, then
 * compares the two trees. References decide most cases: those into the template must land on the
 * matching part of the copy, the others must keep their target. The remaining tests cover placing
 * a copy under a parent and copying a large tree.
 */
#include <gtest/gtest.h>

#include "engine/core/mesh.h"
#include "engine/core/scene.h"

using namespace bf;

namespace {
class Holder : public Behaviour<Holder> {
public:
    int count = 0;
    std::string label;
    Ref<GameObject> part;          // points into the template: follows the copy
    Ref<GameObject> outside;       // points elsewhere: stays
    Ref<MeshFilter> partMesh;      // a component inside the template
    Transient<int> runtime;        // never copied
    std::vector<Ref<GameObject>> list;
};
}  // namespace

TEST(Instantiate, DeepCopiesWithFieldsAndRemappedReferences) {
    Scene scene;
    GameObject& elsewhere = scene.create("elsewhere");
    GameObject tmpl("tmpl");
    tmpl.setTag("rocket");
    tmpl.layer = 7;
    GameObject& body = tmpl.createChild("body");
    body.setLocalPosition({0, 1, 0});
    body.add<MeshFilter>(makeBoxMesh({1, 1, 1}));
    GameObject& smoke = tmpl.createChild("smoke");
    smoke.setActive(false);
    auto& h = tmpl.add<Holder>();
    h.count = 3;
    h.label = "x";
    h.part = body;
    h.outside = elsewhere;
    h.partMesh = body.get<MeshFilter>();
    *h.runtime = 42;
    h.list = {Ref<GameObject>(body), Ref<GameObject>(smoke)};

    GameObject& copy = scene.instantiate(tmpl, {5, 0, 0}, Quat::euler(0, 90, 0));
    EXPECT_EQ(copy.name, "tmpl");
    EXPECT_EQ(copy.tag(), "rocket");
    EXPECT_EQ(copy.layer, 7);
    ASSERT_EQ(copy.childCount(), 2u);
    // The child's own inactive flag is copied too, so smoke does not come to life with the copy.
    EXPECT_FALSE(copy.child(1).activeSelf());
    auto* hc = copy.get<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->count, 3);
    EXPECT_EQ(hc->label, "x");
    EXPECT_EQ(hc->part.get(), &copy.child(0));
    EXPECT_EQ(hc->outside.get(), &elsewhere);
    EXPECT_EQ(hc->partMesh.get(), copy.child(0).get<MeshFilter>());
    EXPECT_EQ(hc->list[1].get(), &copy.child(1));
    // The template holds 42 here, but the copy's field starts from zero.
    EXPECT_EQ(*hc->runtime, 0);
    // Both filters share one mesh; only the component is duplicated.
    EXPECT_EQ(copy.child(0).get<MeshFilter>()->mesh, body.get<MeshFilter>()->mesh);
    // The body sits at (0, 1, 0), on the axis of the 90 degree turn, so only the offset of 5 moves
    // it: (5, 1, 0).
    Vec3 bodyWorld = copy.child(0).position();
    EXPECT_NEAR(bodyWorld.x, 5, 1e-5);
    EXPECT_NEAR(bodyWorld.y, 1, 1e-5);
    // The template itself is untouched and outside the scene.
    EXPECT_EQ(tmpl.scene(), nullptr);
    EXPECT_EQ(h.part.get(), &body);
}

TEST(Instantiate, UnderAParentAtAWorldPose) {
    Scene scene;
    GameObject& parent = scene.create("parent");
    parent.setLocalPosition({0, 10, 0});
    GameObject tmpl("t");
    GameObject& c = scene.instantiate(tmpl, {1, 2, 3}, Quat::identity(), &parent);
    EXPECT_EQ(c.parent(), &parent);
    EXPECT_NEAR(c.position().y, 2, 1e-5);
    // The given pose is in world space, so under a parent at height 10 the local height becomes 2
    // - 10 = -8.
    EXPECT_NEAR(c.localPosition().y, -8, 1e-5);
}

TEST(Instantiate, ThousandObjectTemplate) {
    Scene scene;
    GameObject tmpl("building");
    for (int i = 0; i < 999; ++i) tmpl.createChild("block").add<MeshFilter>();
    GameObject& copy = scene.instantiate(tmpl);
    EXPECT_EQ(copy.childCount(), 999u);
    // The 999 blocks plus their root; the template is outside the scene and not counted.
    EXPECT_EQ(scene.objectCount(), 1000u);
}
