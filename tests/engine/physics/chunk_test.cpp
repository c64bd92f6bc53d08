// Welded groups moving as one body: the joint limits still decide what
// holds, and contacts still name the block that touches.
#include "physics_scene.h"

namespace bf::test {
namespace {

struct Cantilever {
    const char* name;
    int chunkMinBlocks;  // 0: never one body
    float breakTorque;   // each arm hangs about 980 N m on its joint
    bool breaks;
};

class CantileverTest : public PhysicsScene, public ::testing::WithParamInterface<Cantilever> {
public:
    CantileverTest() : PhysicsScene(settings(GetParam())) {}
    static PhysicsSettings settings(const Cantilever& c) {
        PhysicsSettings s;
        s.chunkMinBlocks = c.chunkMinBlocks;
        return s;
    }
};

// A beam of three blocks welded at the middle one, dropped 2 cm onto a post
// under the middle block: the arms hang on the two joints.
TEST_P(CantileverTest, HoldsBelowItsLimitAndBreaksAbove) {
    const Cantilever& c = GetParam();
    ground();
    GameObject& post = scene.create("post");
    post.setPosition({0, 1, 0});
    post.add<BoxCollider>(Vec3{0.8f, 2, 1});
    GameObject* blocks[3];
    for (int i = 0; i < 3; ++i) {
        blocks[i] = &box({float(i - 1), 2.27f, 0}, {1, 0.5f, 1}, 100);
        blocks[i]->add<Recorder>();
    }
    GameObject& middle = *blocks[1];
    for (int side : {0, 2}) {
        FixedJoint& j = middle.add<FixedJoint>();
        j.setConnectedBody(&body(*blocks[side]));
        j.breakForce = 1e6f;
        j.breakTorque = c.breakTorque;
    }
    int mostChunks = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        mostChunks = std::max(mostChunks, world.stats().chunks);
    }
    EXPECT_EQ(mostChunks, c.chunkMinBlocks ? 1 : 0) << c.name;
    EXPECT_EQ(world.stats().jointsBroken, c.breaks ? 2 : 0) << c.name;
    const float armY = blocks[0]->position().y;
    if (c.breaks)
        EXPECT_LT(armY, 1) << c.name;
    else
        EXPECT_NEAR(armY, 2.25f, 0.05f) << c.name;
    if (c.breaks) return;  // the falling arms may brush the post
    // Only the middle block touches the post, one body or not.
    auto touchedPost = [&](GameObject& o) {
        for (const Contact& k : o.get<Recorder>()->contacts)
            if (k.other == &post) return true;
        return false;
    };
    EXPECT_TRUE(touchedPost(middle)) << c.name;
    EXPECT_FALSE(touchedPost(*blocks[0]) || touchedPost(*blocks[2])) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CantileverTest,
    ::testing::Values(Cantilever{"one body, far below its limit", 3, 1e6f, false},
                      Cantilever{"one body, below its limit", 3, 4000, false},
                      Cantilever{"one body, above its limit", 3, 400, true},
                      Cantilever{"blocks, below its limit", 0, 4000, false},
                      Cantilever{"blocks, above its limit", 0, 400, true}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

class ChunkTieTest : public PhysicsScene, public ::testing::WithParamInterface<int> {
public:
    ChunkTieTest() : PhysicsScene(settings(GetParam())) {}
    static PhysicsSettings settings(int chunkMinBlocks) {
        PhysicsSettings s;
        s.chunkMinBlocks = chunkMinBlocks;
        return s;
    }
};

// A beam of three welded blocks lying on a slab, its end block also welded to
// the slab by a joint too weak to hold the beam up on its own: the other two
// blocks must rest on the slab, one body or not.
TEST_P(ChunkTieTest, BlocksRestOnTheBodyTheirNeighbourIsWeldedTo) {
    ground();
    GameObject& slab = box({0, 0.25f, 0}, {4, 0.5f, 1}, 400, "slab");
    body(slab).setConstraints(FreezeRotation);  // stays out of the beam's chunk
    GameObject* blocks[3];
    for (int i = 0; i < 3; ++i) blocks[i] = &box({float(i - 1), 0.75f, 0}, {1, 0.5f, 1}, 100);
    for (int side : {0, 2}) {
        FixedJoint& j = blocks[1]->add<FixedJoint>();
        j.setConnectedBody(&body(*blocks[side]));
        j.breakForce = j.breakTorque = 1e6f;
    }
    FixedJoint& tie = blocks[0]->add<FixedJoint>();
    tie.setConnectedBody(&body(slab));
    tie.breakForce = 1e6f;
    tie.breakTorque = 1500;  // the beam hanging from it would put ~2,900 N m on it
    int mostChunks = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        mostChunks = std::max(mostChunks, world.stats().chunks);
    }
    EXPECT_EQ(mostChunks, GetParam() ? 1 : 0);
    EXPECT_EQ(world.stats().jointsBroken, 0);
    EXPECT_NEAR(blocks[2]->position().y, 0.75f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ties, ChunkTieTest, ::testing::Values(3, 0));

}  // namespace
}  // namespace bf::test
