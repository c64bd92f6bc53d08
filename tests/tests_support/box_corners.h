#pragma once
// The corners of a box-shaped mesh in the world, in a fixed order, so that
// two boxes can be compared as shapes whatever way their vertices were turned.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh.h"

namespace bf::test {

inline std::vector<Vec3> sortedCorners(const Mesh& mesh, const Mat4& toWorld) {
    std::vector<Vec3> out;
    for (Vec3 v : mesh.vertices) out.push_back(toWorld.transformPoint(v));
    auto key = [](Vec3 v) {
        return std::tuple(std::round(v.x * 1e3), std::round(v.y * 1e3), std::round(v.z * 1e3));
    };
    std::sort(out.begin(), out.end(), [&](Vec3 a, Vec3 b) { return key(a) < key(b); });
    return out;
}

// A box that stands on none of its faces: its corners lie at more than two heights.
inline bool sloped(const std::vector<Vec3>& corners) {
    std::vector<double> heights;
    for (Vec3 c : corners) {
        double y = std::round(c.y * 1e3);
        if (std::find(heights.begin(), heights.end(), y) == heights.end()) heights.push_back(y);
    }
    return heights.size() > 2;
}

}  // namespace bf::test
