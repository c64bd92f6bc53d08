/*
 * Checks how block names map to kinds and how fragment pool names are spelt. One test feeds names
 * to blockKindOf and compares the optional kind it returns. The other builds a pool name from each
 * table entry's brick tag at levels 1 to 3 and compares the whole list.
 */
#include "game/buildings/vocabulary.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace bf;
using vocab::BlockKind;

TEST(Vocabulary, KindIsTheFirstTestTheNameContains) {
    struct Case {
        const char* name;
        std::optional<BlockKind> kind;
    };
    // "wall_block_x_4_z_2.004" has an underscore after the 4, not a full stop, so the small-wall
    // test cannot claim it and it comes out as WallLarge.
    const Case cases[] = {
        {"base_block.001", BlockKind::Base},
        {"beams_block_x_4.017", BlockKind::Beams},
        {"glass_block_x_4.2", BlockKind::Glass},
        {"wall_block_x_4.003", BlockKind::WallSmall},
        {"wall_block_x_4_z_2.004", BlockKind::WallLarge},
        {"window_block_x_4.005", BlockKind::Window},
        // The small-wall test needs its full stop: bare, it matches nothing.
        {"wall_block_x_4", std::nullopt},
        {"wall_block_x_4_z_2", BlockKind::WallLarge},
        // Case-sensitive.
        {"Base_block.001", std::nullopt},
        {"WINDOW_BLOCK_X_4.001", std::nullopt},
        // Table order wins, not position in the name.
        {"window_block_x_4 base_block", BlockKind::Base},
        {"glass_block_x_4 beams_block_x_4", BlockKind::Beams},
        {"house_collider", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(vocab::blockKindOf(c.name), c.kind) << c.name;
}

TEST(Vocabulary, EighteenFragmentPoolsAreBrickTagAndDigit) {
    std::vector<std::string> pools;
    // Kinds run in the outer loop and levels in the inner one, so reordering kBlockKinds fails the
    // comparison even when each name is spelt right.
    for (const auto& k : vocab::kBlockKinds)
        for (int level = 1; level <= 3; ++level)
            pools.push_back(vocab::fragmentPoolName(k.brickTag, level));
    const std::vector<std::string> expected = {
        "base_block_1",         "base_block_2",         "base_block_3",
        "beams_block_x_4_1",    "beams_block_x_4_2",    "beams_block_x_4_3",
        "glass_block_x_4_1",    "glass_block_x_4_2",    "glass_block_x_4_3",
        "wall_block_x_4_1",     "wall_block_x_4_2",     "wall_block_x_4_3",
        "wall_block_x_4_z_2_1", "wall_block_x_4_z_2_2", "wall_block_x_4_z_2_3",
        "window_block_x_4_1",   "window_block_x_4_2",   "window_block_x_4_3",
    };
    EXPECT_EQ(pools, expected);
}
