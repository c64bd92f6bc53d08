#include "description.h"

#include <gtest/gtest.h>

#include <cmath>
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
        {"block base 0 0 0 0 0 0\ngenerator universal", "line 2: the generator comes before"},
        {"generator brick_wall", "takes the one block"},
        {"generator brick_wall small_wall\nblock base 0 0 0 0 0 0", "only 'small_wall' blocks"},
        {"generator building base\ncollider", "no hull"},
        {"generator building base\nblock base 0 0 0 0 0 90", "only upright or turned 90"},
        {"tmp blocky 0 0 0 1 1 1", "must not hold 'brick' or 'block'"},
        {"block base 0 0 0 20 0 0 bake=baked", "only in the node"},
        {"row base 0 0 0 0 0 0 n=2x2x2x2", "at most three counts"},
        {"row base 0 0 0 0 0 0 step=1,2", "3 numbers"},
        {"ring base 0 0 0 from=90 to=45", "to must lie after from"},
        {"roof base 0 0 0 pitch=90", "between 0 and 90"},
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

// A placeholder's box: its centre, turn and half size.
struct Box {
    Vec3 centre;
    Quat turn;
    Vec3 half;
};

std::vector<Box> boxesOf(const BuildingParts& b) {
    std::vector<Box> out;
    for (const auto& p : b.parts)
        if (p.kind)
            out.push_back({p.position, Quat::euler(p.tiltX, p.yaw, p.tiltZ), blockDef(*p.kind).size * 0.5f});
    return out;
}

// Two turned boxes overlap unless some axis of either separates them
// (sloped blocks need more than their bounds); `eps` forgives touching faces.
bool overlap(const Box& a, const Box& b, float eps = 2e-3f) {
    const Vec3 axesA[3] = {a.turn * Vec3{1, 0, 0}, a.turn * Vec3{0, 1, 0}, a.turn * Vec3{0, 0, 1}};
    const Vec3 axesB[3] = {b.turn * Vec3{1, 0, 0}, b.turn * Vec3{0, 1, 0}, b.turn * Vec3{0, 0, 1}};
    std::vector<Vec3> tests(axesA, axesA + 3);
    tests.insert(tests.end(), axesB, axesB + 3);
    for (Vec3 u : axesA)
        for (Vec3 v : axesB)
            if (cross(u, v).length() > 1e-3f) tests.push_back(normalize(cross(u, v)));
    auto reach = [](const Box& x, const Vec3* axes, Vec3 n) {
        return x.half.x * std::fabs(dot(axes[0], n)) + x.half.y * std::fabs(dot(axes[1], n)) +
               x.half.z * std::fabs(dot(axes[2], n));
    };
    for (Vec3 n : tests)
        if (std::fabs(dot(b.centre - a.centre, n)) >= reach(a, axesA, n) + reach(b, axesB, n) - eps)
            return false;
    return true;
}

void expectNoOverlap(const BuildingParts& b) {
    auto boxes = boxesOf(b);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << b.parts[i].name << " and " << b.parts[j].name;
}

// A house's blocks touch but never overlap, or the released building would
// push itself apart.
TEST(Description, HouseBlocksDoNotOverlap) {
    auto b = layOut("house modules=3x2 storeys=2 ground=WSNG facade=N.GW pergola=yes\n");
    std::set<std::pair<int, int>> tilts;
    for (const auto& p : b.parts) tilts.insert({int(p.tiltX), int(p.tiltZ)});
    EXPECT_EQ(tilts.size(), 6u);  // every tilt class turns up
    expectNoOverlap(b);
}

// The ground facade goes to the podium's storeys, the facade to the rest: a
// tower can stand on a lobby of glass.
TEST(Description, PodiumStoreysTakeTheGroundFacade) {
    auto glassAndWalls = [](const char* house) {
        std::pair<int, int> n;
        for (const auto& p : layOut(house).parts) {
            n.first += p.kind == vocab::BlockKind::Glass;
            n.second += p.kind == vocab::BlockKind::WallLarge;
        }
        return n;
    };
    // One module a side: four modules a storey, a glass module four panes.
    EXPECT_EQ(glassAndWalls("house storeys=4 ground=G podium=3 facade=W\n"), std::make_pair(48, 4));
    EXPECT_EQ(glassAndWalls("house storeys=4 ground=G facade=W\n"), std::make_pair(16, 12));
    EXPECT_EQ(glassAndWalls("house storeys=2 ground=G podium=5 facade=W\n"), std::make_pair(32, 0));
}

// Rows stack face to face, a ring's courses close, a roof's two sides meet
// at the ridge: neighbours touch without overlapping.
TEST(Description, RowsRingsAndRoofsFitTogether) {
    auto b = layOut(
        "row small_wall 0 0.5 0 0 0 0 n=3x2\n"
        "row small_wall 20 0.5 0 0 -90 0 n=2\n"
        "ring small_wall 0 5 20 n=8 layers=3 stagger=yes\n"
        "ring beams 30 2 0 n=12 tilt=0,90\n"
        "roof base 0 10 -20 length=2 rows=3 pitch=35\n"
        "roof window 0 10 -40 length=1 rows=4 pitch=50 turn=30\n");
    EXPECT_EQ(b.blockCount(), 6 + 2 + 24 + 12 + 12 + 8);
    expectNoOverlap(b);
    auto boxes = boxesOf(b);
    // The second row runs along +Z from its first block.
    EXPECT_NEAR(boxes[7].centre.z - boxes[6].centre.z, 4, 1e-4);
    // Neighbours in a ring course meet corner to corner at their inner edges.
    const Box &a = boxes[8], &c = boxes[9];
    Vec3 innerEndA = a.centre + a.turn * Vec3{a.half.x, 0, -a.half.z};
    Vec3 innerStartC = c.centre + c.turn * Vec3{-c.half.x, 0, -c.half.z};
    EXPECT_NEAR(distance(innerEndA, innerStartC), 0, 1e-3);
    // The roof's two top courses meet at the ridge, its foot is at the eave.
    float lowest = 1e9f, highest = -1e9f;
    for (size_t i = 44; i < 56; ++i)
        for (int k = 0; k < 8; ++k) {
            const Box& r = boxes[i];
            Vec3 p = r.centre + r.turn * Vec3{k & 1 ? r.half.x : -r.half.x, k & 2 ? r.half.y : -r.half.y,
                                               k & 4 ? r.half.z : -r.half.z};
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    EXPECT_NEAR(lowest, 10, 1e-3);
    const float pitch = 35 * 3.14159265f / 180;
    EXPECT_NEAR(highest, 10 + 3 * 2 * std::sin(pitch) + 0.3f * std::cos(pitch), 1e-3);
}

// Each generator gets the turns it can read back; sloped blocks keep theirs
// in the node; the building generator's placeholders carry the tag.
TEST(Description, GeneratorsShapeWhatIsWritten) {
    auto wall = layOut("generator brick_wall small_wall\nblock small_wall 0 0 0 0 0 0 bake=baked\n"
                       "block small_wall 5 0 0 180 30 0\nblock small_wall 9 0 0 20 0 0\n");
    EXPECT_EQ(wall.recipe.generator, BuildingRecipe::Generator::BrickWall);
    EXPECT_EQ(wall.blockCount(), 3);
    EXPECT_EQ(wall.parts[0].bake, Bake::Baked);
    EXPECT_EQ(wall.parts[1].bake, Bake::Node);  // upside down is no tilt of this generator
    EXPECT_EQ(wall.parts[2].bake, Bake::Node);
    auto building = layOut("generator building base\nrow base 0 0 0 0 0 0 n=2\nblock base 0 5 0 90 45 0\n");
    EXPECT_EQ(building.blockCount(), 3);
    for (const auto& p : building.parts) EXPECT_EQ(p.tag, "brick");
    auto universal = layOut("block base 0 0 0 0 0 0\n");
    EXPECT_EQ(universal.parts[0].tag, "");
}

}  // namespace
