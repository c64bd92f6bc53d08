/*
 * Puts colliders into a live physics world, runs fixed steps and compares where bodies end up, or
 * what a ray meets, with heights worked out from the geometry. A body at rest should have its
 * centre half its height above whatever holds it. Several tests change something midway, such as a
 * transform, a layer pair or an enabled flag, then step again to show that the world follows the
 * change.
 */
#include "physics_scene.h"

namespace bf::test {
namespace {

using ColliderTest = PhysicsScene;

// Where a downward ray from high above first meets the object.
float topOf(PhysicsWorld& w, Vec3 at) {
    // The ray starts 100 above the given point and reaches 100 below it. A miss gives -1e9, far
    // from any expected height, so a comparison fails instead of passing by chance.
    RaycastHit hit;
    return w.raycast(at + Vec3{0, 100, 0}, {0, -1, 0}, 200, ~0u, hit) ? hit.point.y : -1e9f;
}

// The unscaled shapes are one unit across, so the rest height is half the scale that counts: a box
// scaled {1, 3, 1} rests at 3 / 2 = 1.5.
struct ScaleCase {
    const char* shape;
    Vec3 scale;
    float restHeight;  // of the centre on the ground
};
class ScaledShapeTest : public ColliderTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledShapeTest, ObjectScaleScalesTheShape) {
    ground();
    const ScaleCase& c = GetParam();
    GameObject& o = scene.create("scaled");
    o.setPosition({0, 6, 0});
    o.setLocalScale(c.scale);
    if (std::string(c.shape) == "box")
        o.add<BoxCollider>(Vec3{1, 1, 1});
    else if (std::string(c.shape) == "sphere")
        o.add<SphereCollider>(0.5f);
    else {
        o.add<MeshFilter>(makeBoxMesh({1, 1, 1}));
        o.add<MeshCollider>(true);
    }
    o.add<RigidBody>().setAngularDrag(5);
    seconds(4);
    EXPECT_NEAR(o.position().y, c.restHeight, 0.03f) << c.shape;
}

// A sphere stays round under uneven scale: {1, 3, 1} gives radius 0.5 x 3 = 1.5, not an ellipsoid.
INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapeTest,
                         ::testing::Values(ScaleCase{"box", {2, 2, 2}, 1},
                                           ScaleCase{"box", {1, 3, 1}, 1.5f},
                                           ScaleCase{"sphere", {2, 2, 2}, 1},
                                           ScaleCase{"sphere", {1, 3, 1}, 1.5f},  // largest axis
                                           ScaleCase{"mesh", {1, 0.5f, 4}, 0.25f}));

TEST_F(ColliderTest, StaticCollidersHoldBodiesAndFollowTheirTransform) {
    GameObject& shelf = scene.create("shelf");
    shelf.setPosition({0, 2, 0});
    shelf.add<BoxCollider>(Vec3{4, 0.2f, 4});
    GameObject& b = box({0, 4, 0});
    seconds(2);
    // Shelf centre 2, plus half its thickness 0.1, plus half the box 0.5.
    EXPECT_NEAR(b.position().y, 2.6f, 0.02f);
    EXPECT_EQ(world.stats().bodies, 1);
    shelf.setPosition({0, 1, 0});
    // Asked before any step has run, so the query itself must see the new transform. The ray comes
    // down at 1.5, clear of the box, and meets the shelf at 1 + 0.1.
    EXPECT_NEAR(topOf(world, {1.5f, 0, 1.5f}), 1.1f, 1e-3f);
    seconds(2);
    EXPECT_NEAR(b.position().y, 1.6f, 0.02f);  // the moved shelf woke it
}

TEST_F(ColliderTest, MeshCollidersConvexAndNot) {
    // A static floor of two triangles, as a house hull would be.
    auto floor = std::make_shared<Mesh>();
    floor->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their edges points up, towards the
    // falling body.
    floor->indices = {0, 2, 1, 0, 3, 2};
    GameObject& f = scene.create("floor");
    f.add<MeshCollider>(false).setMesh(floor);
    // A tetrahedron collides as its hull.
    auto tetra = std::make_shared<Mesh>();
    tetra->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    tetra->indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    GameObject& t = scene.create("tetra");
    t.setPosition({0, 3, 0});
    t.add<MeshCollider>(true).setMesh(tetra);
    t.add<RigidBody>();
    seconds(3);
    // The origin is a corner of the base, not the centre, so lying on the floor means height 0.
    EXPECT_NEAR(t.position().y, 0, 0.05f);
    EXPECT_NEAR(topOf(world, {3, 0, 3}), 0, 1e-3f);
}

TEST_F(ColliderTest, ChildCollidersMoveWithTheirBody) {
    ground();
    GameObject& cart = scene.create("cart");
    cart.setPosition({0, 3, 0});
    cart.add<RigidBody>().setMass(4);
    // The cart has no collider of its own; the spheres on its children, which have no bodies, must
    // carry it.
    GameObject& wheelL = cart.createChild("left");
    wheelL.setLocalPosition({-1, 0, 0});
    wheelL.add<SphereCollider>(0.5f);
    GameObject& wheelR = cart.createChild("right");
    wheelR.setLocalPosition({1, 0, 0});
    wheelR.add<SphereCollider>(0.5f);
    seconds(3);
    EXPECT_NEAR(cart.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(wheelL.position().x, -1, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({1, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    // The hit names the child that holds the collider, while the collider's attached body is the
    // parent's.
    EXPECT_EQ(hit.object(), &wheelR);
    EXPECT_EQ(wheelR.get<Collider>()->attachedBody(), cart.get<RigidBody>());
}

TEST_F(ColliderTest, LayerMatrixLetsPairsPassThrough) {
    scene.setLayerName(9, "ghosts");
    world.setLayerCollision(0, 9, false);
    // Set as (0, 9) and read as (9, 0): the order of the pair must not matter.
    EXPECT_FALSE(world.layersCollide(9, 0));
    ground();
    GameObject& ghost = box({0, 2, 0});
    ghost.layer = 9;
    GameObject& solid = box({3, 2, 0});
    seconds(1);
    EXPECT_LT(ghost.position().y, -1);
    EXPECT_NEAR(solid.position().y, 0.5f, 0.02f);
    world.setLayerCollision(0, 9, true);
    ghost.setPosition({0, 2, 0});
    // The ghost has been falling for a second, so its speed is cleared along with the move.
    body(ghost).setVelocity({});
    seconds(2);
    EXPECT_NEAR(ghost.position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, AGrownSphereEnabledForOneStepPushesNeighboursAway) {
    ground();
    GameObject& rocket = scene.create("rocket");
    rocket.setPosition({0, 0.5f, 0});
    rocket.add<RigidBody>().setConstraints(FreezeAll);
    SphereCollider& blast = rocket.add<SphereCollider>(0.2f);
    // Kept off while the boxes settle, then on for exactly one step, so one push has to do all the
    // work.
    blast.setEnabled(false);
    GameObject& near = box({1.2f, 0.5f, 0}, Vec3::one(), 1, "near");
    GameObject& far = box({0, 0.5f, -6}, Vec3::one(), 1, "far");
    seconds(2);  // all asleep
    // The near box's face is at x 0.7, so it is 0.8 deep in the grown sphere; the far one's is 5.5
    // away, out of reach.
    blast.setRadius(1.5f);
    blast.setEnabled(true);
    step();
    blast.setEnabled(false);
    seconds(1);
    EXPECT_GT(near.position().x, 2.5f);
    EXPECT_FLOAT_EQ(far.position().z, -6);
    EXPECT_FLOAT_EQ(rocket.position().x, 0);
}

}  // namespace
}  // namespace bf::test
