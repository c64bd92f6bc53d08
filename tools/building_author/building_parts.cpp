#include "building_parts.h"

namespace bf::author {

int BuildingParts::blockCount() const {
    int n = 0;
    for (const auto& p : parts)
        if (vocab::blockKindOf(p.name)) ++n;
    return n;
}

}  // namespace bf::author
