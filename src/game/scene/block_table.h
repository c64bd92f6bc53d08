#pragma once
// The six block kinds' geometry and materials, in one place. Templates, the
// building authoring tool and (later) weld points and fragment sets all take
// their sizes from here, so a placeholder is shaped exactly like its block.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "game/buildings/vocabulary.h"

namespace bf {

namespace material {
inline constexpr const char* kPlaster = "plaster";
inline constexpr const char* kConcrete = "concrete";
inline constexpr const char* kWood = "wood";
inline constexpr const char* kGlass = "glass";
inline constexpr const char* kGround = "ground";
}  // namespace material

namespace hit_sound {
inline constexpr const char* kStone = "block_hit_stone.wav";
inline constexpr const char* kWood = "block_hit_wood.wav";
inline constexpr const char* kGlass = "block_hit_glass.wav";
}  // namespace hit_sound

struct BlockDef {
    vocab::BlockKind kind;
    const char* templateName;  // holds the kind's name test
    Vec3 size;                 // full size in metres; the piece runs along X
    const char* material;
    float mass;                // kilograms
    // How it holds and breaks, tuned with the weld points and the shots: a
    // 24-storey tower stands, a default sphere knocks a hole of a few blocks
    // where it lands and the rest stays up.
    float minMagnitude;        // impact speed that breaks it, m/s
    int breakForce;            // of each of its weld joints, newtons
    int breakTorque;           // newton metres
    const char* hitSound;      // file in the sounds folder of the assets
};

// Three different half sizes per block keep the six probe heights of its
// vertex 0 (a corner) apart, so every tilt can be told from the others.
inline constexpr std::array<BlockDef, vocab::kBlockKindCount> kBlockDefs = {{
    {vocab::BlockKind::Base, "base_block.tpl", {4.0f, 0.3f, 2.0f}, material::kConcrete, 1200,
     8.0f, 720000, 1440000, hit_sound::kStone},
    {vocab::BlockKind::Beams, "beams_block_x_4.tpl", {4.0f, 0.4f, 0.3f}, material::kConcrete, 600,
     8.0f, 720000, 1440000, hit_sound::kStone},
    {vocab::BlockKind::Glass, "glass_block_x_4.tpl", {4.0f, 0.5f, 0.1f}, material::kGlass, 180,
     4.0f, 720000, 1440000, hit_sound::kGlass},
    {vocab::BlockKind::WallSmall, "wall_block_x_4.tpl", {4.0f, 1.0f, 0.4f}, material::kPlaster, 600,
     8.0f, 720000, 1440000, hit_sound::kStone},
    {vocab::BlockKind::WallLarge, "wall_block_x_4_z_2.tpl", {4.0f, 2.0f, 0.4f}, material::kPlaster, 1200,
     8.0f, 720000, 1440000, hit_sound::kStone},
    {vocab::BlockKind::Window, "window_block_x_4.tpl", {4.0f, 0.5f, 0.3f}, material::kWood, 360,
     6.0f, 720000, 1440000, hit_sound::kWood},
}};

inline constexpr const BlockDef& blockDef(vocab::BlockKind kind) {
    return kBlockDefs[size_t(kind)];
}

// Short names of the kinds, as the building descriptions and the level
// catalogue write them.
inline constexpr std::array<const char*, vocab::kBlockKindCount> kBlockWords = {
    "base", "beams", "glass", "small_wall", "large_wall", "window"};
inline constexpr const char* blockWord(vocab::BlockKind kind) { return kBlockWords[size_t(kind)]; }
std::optional<vocab::BlockKind> blockKindFromWord(std::string_view word);

// The block's mesh: a box of its size centred on its pivot, vertex 0 at the
// corner (-x, -y, -z). Built once and shared.
std::shared_ptr<const Mesh> blockMesh(vocab::BlockKind kind);

}  // namespace bf
