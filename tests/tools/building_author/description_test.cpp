#include "description.h"

#include <gtest/gtest.h>

#include <set>

#include "game/scene/block_table.h"

using namespace bf;
using namespace bf::author;

namespace {

TEST(Description, PartsInLineOrderWithNumberedNames) {
    auto b = layOut(
        "# comment\n"
        "trigger 1      # before the collider\n"
        "collider\n"
        "tmp guide 0 0 0 1 1 1\n"
        "block small_wall 0 0 0 0 0 0\n"
        "block small_wall 5 0 0 0 90 0 bake=baked\n"
        "block large_wall 0 3 0 0 0 0\n"
        "block small_wall 0 6 0 0 0 0 name=wall_block_x_4\n");
    std::vector<std::string> names;
    for (const auto& p : b.parts) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"house_trigger", "house_collider", "tmp_guide",
                                               "wall_block_x_4.001", "wall_block_x_4.002",
                                               "wall_block_x_4_z_2.001", "wall_block_x_4"}));
    EXPECT_EQ(b.blockCount(), 3);  // the bare small-wall name is no block
    EXPECT_EQ(b.parts[4].bake, Bake::Baked);
    // The trigger wraps the collider's hull with its margin.
    Vec3 hullLo = b.parts[1].mesh->boundsMin(), trigLo = b.parts[0].mesh->boundsMin();
    EXPECT_NEAR(hullLo.x - trigLo.x, 1, 1e-5);
}

TEST(Description, FaultsNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"fly 1 2", "line 1: unknown command"},
        {"\nblock tower 0 0 0 0 0 0", "line 2: unknown block kind"},
        {"block base 0 0 zero 0 0 0", "not a number"},
        {"house modules=3", "modules must look like"},
        {"house modules=0x2", "whole number"},
        {"house facade=WQ", "facade letters"},
        {"house colour=red", "unknown option"},
        {"collider", "needs a house or a block"},
        {"tmp t 0 0 0 1 -1 1", "positive"},
        {"bake sometimes", "bake must be"},
    };
    for (auto [text, reason] : cases) {
        try {
            layOut(text);
            ADD_FAILURE() << text;
        } catch (const DescriptionError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

// A house's blocks touch but never overlap, or the released building would
// push itself apart.
TEST(Description, HouseBlocksDoNotOverlap) {
    auto b = layOut("house modules=3x2 storeys=2 ground=WSNG facade=N.GW pergola=yes\n");
    struct Box {
        Vec3 lo, hi;
    };
    std::vector<Box> boxes;
    std::set<std::pair<int, int>> tilts;
    for (const auto& p : b.parts) {
        Quat q = Quat::euler(p.tiltX, p.yaw, p.tiltZ);
        Vec3 h = blockDef(*p.kind).size * 0.5f, lo = p.position, hi = p.position;
        for (int c = 0; c < 8; ++c) {
            Vec3 corner{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z};
            Vec3 w = q * corner + p.position;
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
        boxes.push_back({lo, hi});
        tilts.insert({int(p.tiltX), int(p.tiltZ)});
    }
    EXPECT_EQ(tilts.size(), 6u);  // every tilt class turns up
    const float eps = 1e-3f;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &c = boxes[j];
            bool overlap = a.lo.x < c.hi.x - eps && c.lo.x < a.hi.x - eps && a.lo.y < c.hi.y - eps &&
                           c.lo.y < a.hi.y - eps && a.lo.z < c.hi.z - eps && c.lo.z < a.hi.z - eps;
            EXPECT_FALSE(overlap) << b.parts[i].name << " and " << b.parts[j].name;
        }
}

}  // namespace
