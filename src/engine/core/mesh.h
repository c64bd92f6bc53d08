#pragma once
// Triangle meshes and the components that hold and show them. Meshes are
// shared between copies; nothing changes a mesh once it is built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace bf {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;       // one per vertex, or empty
    std::vector<uint32_t> indices;   // triangles
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

// Flat-shaded box of the given full size, centred on the origin; vertex 0 is
// the corner (-x, -y, -z).
std::shared_ptr<Mesh> makeBoxMesh(Vec3 size);
// UV sphere centred on the origin.
std::shared_ptr<Mesh> makeSphereMesh(float radius, int segments = 16);

class MeshFilter : public Behaviour<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<const Mesh> mesh;
};

// Draws the object's mesh; switching it off hides the object but keeps it.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string m) : material(std::move(m)) {}
    std::string material = "default";
};

}  // namespace bf
