/*
 * Looks up a kind's shared mesh, and the kind that a word names.
 */
#include "game/scene/block_table.h"

namespace bf {

std::shared_ptr<const Mesh> blockMesh(vocab::BlockKind kind) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<const Mesh>, vocab::kBlockKindCount> m;
        for (const auto& def : kBlockDefs) m[size_t(def.kind)] = makeBoxMesh(def.size);
        return m;
    }();
    return meshes[size_t(kind)];
}

std::optional<vocab::BlockKind> blockKindFromWord(std::string_view word) {
    // The index of the word becomes the kind, so kBlockWords must keep the order of the enum; an
    // unknown word gives nullopt.
    for (size_t i = 0; i < kBlockWords.size(); ++i)
        if (word == kBlockWords[i]) return vocab::BlockKind(i);
    return std::nullopt;
}

}  // namespace bf
