#pragma once
// glTF is right-handed (Y up, +Z towards the viewer); our frame is
// left-handed (Y up). A model crosses over exactly once, at import, by
// mirroring Z:
//   positions and normals  (x, y, z)     -> (x, y, -z)
//   rotations              (x, y, z, w)  -> (-x, -y, z, w)   (M R M with M = diag(1, 1, -1))
//   scales                 unchanged
//   triangles              (a, b, c)     -> (a, c, b), since the mirror turns the winding
// Vertex order is kept, so vertex 0 stays vertex 0. The same map is its own
// inverse; writers use it to go back.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace bf::gltf {

inline Vec3 mirrorPoint(Vec3 p) { return {p.x, p.y, 0.0f - p.z}; }  // never -0
inline Quat mirrorRotation(Quat q) { return {0.0f - q.x, 0.0f - q.y, q.z, q.w}; }
inline std::array<uint32_t, 3> mirrorTriangle(uint32_t a, uint32_t b, uint32_t c) {
    return {a, c, b};
}

}  // namespace bf::gltf
