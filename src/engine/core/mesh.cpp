/*
 * Builds box and sphere triangle meshes and measures a mesh's axis-aligned bounds. Both builders
 * push one normal with every vertex, then add indices in threes ordered so that cross(b - a, c -
 * a) points outwards. Nothing is kept between calls.
 */
#include "engine/core/mesh.h"

#include <algorithm>
#include <cmath>

namespace bf {

Vec3 Mesh::boundsMin() const {
    // With no vertices the result is the zero vector, the same as for a single vertex at the
    // origin.
    if (vertices.empty()) return {};
    Vec3 m = vertices[0];
    for (auto& v : vertices) m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vec3 m = vertices[0];
    for (auto& v : vertices) m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
    return m;
}

std::shared_ptr<Mesh> makeBoxMesh(Vec3 size) {
    Vec3 h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    // Six faces, four corners each, counter-clockwise seen from outside in a
    // left-handed frame (clockwise in right-handed terms).
    struct Face {
        Vec3 n, u, v;
    };
    // In every row cross(u, v) equals -n, which is what lets one index order serve all six faces;
    // a row that breaks this turns its face inside out.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (auto& f : faces) {
        auto base = uint32_t(mesh->vertices.size());
        for (int k = 0; k < 4; ++k) {
            float su = (k == 1 || k == 2) ? 1.f : -1.f;
            float sv = (k >= 2) ? 1.f : -1.f;
            Vec3 p = scale(f.n + f.u * su + f.v * sv, h);
            mesh->vertices.push_back(p);
            mesh->normals.push_back(f.n);
        }
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

// Needs at least 2 segments, because rings divides theta. The default 16 gives 8 rings, 9 rows of
// 17 vertices and 768 indices; the last column repeats the first to close the seam.
std::shared_ptr<Mesh> makeSphereMesh(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    const int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * float(s) / float(segments);
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh->vertices.push_back(n * radius);
            mesh->normals.push_back(n);
        }
    }
    const auto row = uint32_t(segments + 1);
    for (uint32_t r = 0; r < uint32_t(rings); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            uint32_t a = r * row + s, b = a + row;
            for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) mesh->indices.push_back(i);
        }
    return mesh;
}

}  // namespace bf
