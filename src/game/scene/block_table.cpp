#include "game/scene/block_table.h"

namespace bf {

std::shared_ptr<const Mesh> blockMesh(vocab::BlockKind kind) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<const Mesh>, vocab::kBlockKindCount> m;
        for (const auto& spec : kBlockSpecs) m[size_t(spec.kind)] = makeBoxMesh(spec.size);
        return m;
    }();
    return meshes[size_t(kind)];
}

}  // namespace bf
