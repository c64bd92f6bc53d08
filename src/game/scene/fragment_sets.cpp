#include "game/scene/fragment_sets.h"

#include <cstdint>
#include <vector>

#include "engine/core/mesh.h"
#include "engine/physics/physics.h"
#include "game/buildings/reset_position.h"
#include "game/scene/block_table.h"
#include "game/weapons/pool_go.h"

namespace bf {
namespace {

using vocab::BlockKind;

// Cuts per kind, level 1 to 3: about 4, 10 and 20 parts, none thinner than
// the block itself.
constexpr std::array<std::array<FragmentCut, kFragmentLevels>, vocab::kBlockKindCount> kCuts = {{
    /* base       4 x 0.3 x 2   */ {{{2, 1, 2}, {5, 1, 2}, {5, 1, 4}}},
    /* beams      4 x 0.4 x 0.3 */ {{{4, 1, 1}, {5, 2, 1}, {10, 2, 1}}},
    /* glass      4 x 0.5 x 0.1 */ {{{4, 1, 1}, {5, 2, 1}, {10, 2, 1}}},
    /* small wall 4 x 1 x 0.4   */ {{{2, 2, 1}, {5, 2, 1}, {10, 2, 1}}},
    /* large wall 4 x 2 x 0.4   */ {{{2, 2, 1}, {5, 2, 1}, {5, 4, 1}}},
    /* window     4 x 0.5 x 0.3 */ {{{4, 1, 1}, {5, 2, 1}, {10, 2, 1}}},
}};

// Parts touch their neighbours through a hair of a gap, so a set at rest
// does not start out pressed together.
constexpr float kPartGap = 0.004f;
// Inner cuts stray up to this share of a piece's length, so that sets look
// broken rather than sawn.
constexpr float kCutStray = 0.25f;

// A fixed pseudo-random number in [-1, 1] for a cut.
float stray(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return float(seed % 2001) / 1000.0f - 1.0f;
}

// Boundaries of n pieces along a length, centred on 0.
std::vector<float> cutsAlong(float length, int n, uint32_t seed) {
    std::vector<float> b(size_t(n) + 1);
    const float piece = length / float(n);
    for (int i = 0; i <= n; ++i) b[size_t(i)] = -length * 0.5f + piece * float(i);
    for (int i = 1; i < n; ++i) b[size_t(i)] += stray(seed * 131u + uint32_t(i)) * kCutStray * piece;
    return b;
}

std::unique_ptr<GameObject> makeSet(const BlockDef& def, int level) {
    const std::string name = vocab::fragmentPoolName(vocab::names(def.kind).brickTag, level);
    auto set = std::make_unique<GameObject>(name);
    const FragmentCut cut = fragmentCut(def.kind, level);
    const uint32_t seed = uint32_t(def.kind) * 10u + uint32_t(level);
    const auto xs = cutsAlong(def.size.x, cut.x, seed * 3 + 0);
    const auto ys = cutsAlong(def.size.y, cut.y, seed * 3 + 1);
    const auto zs = cutsAlong(def.size.z, cut.z, seed * 3 + 2);
    const float volume = def.size.x * def.size.y * def.size.z;
    int n = 0;
    for (int i = 0; i < cut.x; ++i)
        for (int j = 0; j < cut.y; ++j)
            for (int k = 0; k < cut.z; ++k) {
                const Vec3 lo{xs[size_t(i)], ys[size_t(j)], zs[size_t(k)]};
                const Vec3 hi{xs[size_t(i) + 1], ys[size_t(j) + 1], zs[size_t(k) + 1]};
                const Vec3 size = hi - lo;
                GameObject& part = set->createChild(name + ".part" + std::to_string(++n));
                part.setTag(vocab::kTagBrickPart);
                part.setLocalPosition((lo + hi) * 0.5f);
                part.add<MeshFilter>(makeBoxMesh(size));
                part.add<MeshRenderer>(def.material);
                part.add<BoxCollider>(size - Vec3::one() * kPartGap);
                part.add<RigidBody>().setMass(def.mass * size.x * size.y * size.z / volume);
                part.add<ResetPosition>();
            }
    set->setActive(false);
    return set;
}

}  // namespace

FragmentCut fragmentCut(BlockKind kind, int level) { return kCuts[size_t(kind)][size_t(level - 1)]; }

FragmentSets makeFragmentSets() {
    FragmentSets f;
    for (const auto& def : kBlockDefs)
        for (int level = 1; level <= kFragmentLevels; ++level)
            f.sets[size_t(def.kind)][size_t(level - 1)] = makeSet(def, level);
    return f;
}

void addFragmentPools(PoolGO& pool, const FragmentSets& sets) {
    for (const auto& k : vocab::kBlockKinds)
        for (int level = 1; level <= kFragmentLevels; ++level)
            pool.allPools.push_back({vocab::fragmentPoolName(k.brickTag, level),
                                     Ref<GameObject>(sets.of(k.kind, level)),
                                     kFragmentPoolStart[size_t(level - 1)]});
}

}  // namespace bf
