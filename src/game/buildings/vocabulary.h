#pragma once
// The names by which buildings, weapons and the pool recognise one another.
// Every other file takes its tags, layers, child-name tests and block kinds
// from here. Comparisons are exact and case-sensitive; child names match by
// substring, byte for byte.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bf {
class Scene;
}

namespace bf::vocab {

// Tags.
inline constexpr const char* kTagBrick = "brick";
inline constexpr const char* kTagBrickPart = "brickPart";
inline constexpr const char* kTagSphere = "sphere";
inline constexpr const char* kTagRocket = "rocket";
inline constexpr const char* kTagBase = "base";
inline constexpr const char* kTagUiController = "uiController";
inline constexpr const char* kTagMainCamera = "MainCamera";

// Layers: the names, and the numbers the project gives them.
inline constexpr const char* kLayerBricks = "bricks";
inline constexpr const char* kLayerBricksCollider = "bricksCollider";
inline constexpr int kBricksLayer = 8;
inline constexpr int kBricksColliderLayer = 9;
inline constexpr int kProbeLayer = 15;
// Names the two building layers in the scene's layer table.
void nameBuildingLayers(Scene& scene);

// Child-name tests of a building object.
inline constexpr const char* kNameCollider = "collider";
inline constexpr const char* kNameTrigger = "trigger";
inline constexpr const char* kNameTmp = "tmp";
inline constexpr const char* kNameBrick = "brick";
inline constexpr const char* kNameBlock = "block";
// A rocket passes through objects whose name contains this.
inline constexpr const char* kNameGlassBlock = "glass_block";

// The six block kinds, in the order their name tests are tried.
enum class BlockKind { Base, Beams, Glass, WallSmall, WallLarge, Window };
inline constexpr int kBlockKindCount = 6;

struct BlockKindNames {
    BlockKind kind;
    const char* nameTest;  // a placeholder's name contains it
    const char* brickTag;  // fragment pool prefix; + level digit = pool name
};

inline constexpr std::array<BlockKindNames, kBlockKindCount> kBlockKinds = {{
    {BlockKind::Base, "base_block", "base_block_"},
    {BlockKind::Beams, "beams_block_x_4", "beams_block_x_4_"},
    {BlockKind::Glass, "glass_block_x_4", "glass_block_x_4_"},
    {BlockKind::WallSmall, "wall_block_x_4.", "wall_block_x_4_"},
    {BlockKind::WallLarge, "wall_block_x_4_z_2", "wall_block_x_4_z_2_"},
    {BlockKind::Window, "window_block_x_4", "window_block_x_4_"},
}};

inline constexpr const BlockKindNames& names(BlockKind kind) { return kBlockKinds[size_t(kind)]; }

// Fragment levels and their digits.
inline constexpr std::array<const char*, 3> kFragmentLevelDigits = {"1", "2", "3"};

// brickTag followed by the level digit (1 to 3), no separator.
std::string fragmentPoolName(std::string_view brickTag, int level);

// The first kind whose name test the name contains, or none.
std::optional<BlockKind> blockKindOf(std::string_view name);

// The most blocks a building may have: several times the largest level, so that a damaged or
// hostile file cannot make a level that takes all memory to build or to pool fragments for.
inline constexpr int kMaxBuildingBlocks = 20000;

inline bool nameHas(std::string_view name, const char* test) {
    return name.find(test) != std::string_view::npos;
}

}  // namespace bf::vocab
