/*
 * Converts a BuildingParts list into a binary glTF model, as bytes or as a file. Writer makes one
 * scene node per part, in the order of the parts, and splits a block's turn between node and
 * vertices as its bake says. Meshes, accessors and buffer views are appended to one model and
 * refer to each other by index, with all data in a single buffer. Block meshes and materials are
 * cached, so repeated blocks share them. Positions, turns and triangles pass through the gltf
 * mirror functions on the way out.
 */
#include "gltf_writer.h"

#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "engine/model/gltf_frame.h"
#include "game/scene/block_table.h"

namespace bf::author {

namespace {

// Base colour for a material name; the parts' material strings must match it exactly.
struct Colour {
    const char* material;
    double r, g, b, a;
};

constexpr Colour kColours[] = {
    {material::kPlaster, 0.85, 0.82, 0.76, 1}, {material::kConcrete, 0.55, 0.55, 0.53, 1},
    {material::kWood, 0.52, 0.36, 0.2, 1},     {material::kGlass, 0.6, 0.8, 0.9, 0.35},
    {"hull", 1, 0, 1, 0.2},                    {"tmp", 1, 1, 0, 0.5},
};

// Collects one model. build() moves it out at the end, so a Writer is good for one building.
class Writer {
public:
    tinygltf::Model build(const BuildingParts& b) {
        m_.asset.version = "2.0";
        m_.asset.generator = "brickfall building_author";
        // view() writes into buffer 0, so it must exist before the first node is made.
        m_.buffers.emplace_back();
        tinygltf::Scene scene;
        scene.name = "building";
        for (const auto& part : b.parts) {
            // The index is taken before the push, so it is that of the node about to be added.
            scene.nodes.push_back(int(m_.nodes.size()));
            m_.nodes.push_back(node(part));
        }
        m_.scenes.push_back(scene);
        m_.defaultScene = 0;
        return std::move(m_);
    }

private:
    tinygltf::Node node(const Part& part) {
        tinygltf::Node n;
        n.name = part.name;
        if (!part.tag.empty())
            n.extras = tinygltf::Value(tinygltf::Value::Object{{"tag", tinygltf::Value(part.tag)}});
        // Stays unset for Baked blocks and plain meshes, whose nodes then carry no rotation.
        Quat nodeTurn;
        if (part.kind) {
            Quat full = Quat::euler(part.tiltX, part.yaw, part.tiltZ);
            switch (part.bake) {
                case Bake::Node:
                    nodeTurn = full;
                    n.mesh = blockMeshIndex(*part.kind, Quat::identity());
                    break;
                case Bake::Baked: n.mesh = blockMeshIndex(*part.kind, full); break;
                case Bake::Split:
                    // Heading in the node and tilt in the vertices; the node's rotation acts on
                    // the already tilted vertices, so the two together make up the full turn.
                    nodeTurn = Quat::euler(0, part.yaw, 0);
                    n.mesh = blockMeshIndex(*part.kind, Quat::euler(part.tiltX, 0, part.tiltZ));
                    break;
            }
        } else if (part.mesh) {
            n.mesh = meshIndex(*part.mesh, Quat::identity(), part.material);
        }
        Vec3 t = gltf::mirrorPoint(part.position);
        // glTF takes a missing translation as zero and a missing rotation as none, so both are
        // written only when they differ.
        if (!(t == Vec3::zero())) n.translation = {t.x, t.y, t.z};
        if (!(nodeTurn == Quat::identity())) {
            Quat q = gltf::mirrorRotation(nodeTurn);
            // glTF stores a quaternion with w last.
            n.rotation = {q.x, q.y, q.z, q.w};
        }
        return n;
    }

    int blockMeshIndex(vocab::BlockKind kind, Quat baked) {
        // The turn is compared exactly, so blocks share a mesh only if kind and baked turn agree
        // to the last bit. Blocks of one kind baked as Node always share one, since their baked
        // turn is the identity.
        auto key = std::make_tuple(int(kind), baked.x, baked.y, baked.z, baked.w);
        auto it = blockMeshes_.find(key);
        if (it != blockMeshes_.end()) return it->second;
        int index = meshIndex(*blockMesh(kind), baked, blockDef(kind).material);
        blockMeshes_[key] = index;
        return index;
    }

    int meshIndex(const Mesh& mesh, Quat baked, const std::string& materialName) {
        std::vector<Vec3> pos, nrm;
        // The baked turn is applied first, in the building's own frame, and the mirror after it;
        // swapping them would change the result.
        for (Vec3 v : mesh.vertices) pos.push_back(gltf::mirrorPoint(baked * v));
        for (Vec3 v : mesh.normals) nrm.push_back(gltf::mirrorPoint(baked * v));
        std::vector<uint32_t> idx;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            for (uint32_t v : gltf::mirrorTriangle(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]))
                idx.push_back(v);

        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.attributes["POSITION"] = vec3Accessor(pos, true);
        if (nrm.size() == pos.size() && !nrm.empty()) prim.attributes["NORMAL"] = vec3Accessor(nrm, false);
        prim.indices = indexAccessor(idx, pos.size());
        prim.material = materialIndex(materialName);
        tinygltf::Mesh out;
        out.primitives.push_back(prim);
        m_.meshes.push_back(out);
        return int(m_.meshes.size() - 1);
    }

    // Appends the bytes to the buffer and returns the new view's index. Padding comes first, so
    // that each view starts on a multiple of 4, as float data needs: after three 16-bit indices (6
    // bytes) the next view starts at 8.
    int view(const void* data, size_t bytes, int target) {
        auto& buf = m_.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        tinygltf::BufferView bv;
        bv.buffer = 0;
        bv.byteOffset = buf.size();
        bv.byteLength = bytes;
        bv.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        buf.insert(buf.end(), p, p + bytes);
        m_.bufferViews.push_back(bv);
        return int(m_.bufferViews.size() - 1);
    }

    int vec3Accessor(const std::vector<Vec3>& v, bool bounds) {
        std::vector<float> flat;
        for (Vec3 p : v) flat.insert(flat.end(), {p.x, p.y, p.z});
        tinygltf::Accessor a;
        a.bufferView = view(flat.data(), flat.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = TINYGLTF_TYPE_VEC3;
        a.count = v.size();
        // glTF demands the minimum and maximum for POSITION, so meshIndex() asks for them there
        // and not for normals.
        if (bounds && !v.empty()) {
            Vec3 lo = v[0], hi = v[0];
            for (Vec3 p : v) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            a.minValues = {lo.x, lo.y, lo.z};
            a.maxValues = {hi.x, hi.y, hi.z};
        }
        m_.accessors.push_back(a);
        return int(m_.accessors.size() - 1);
    }

    int indexAccessor(const std::vector<uint32_t>& idx, size_t vertexCount) {
        tinygltf::Accessor a;
        a.type = TINYGLTF_TYPE_SCALAR;
        a.count = idx.size();
        // With 65535 vertices the largest index is 65534, which keeps clear of 65535, a value glTF
        // forbids as a 16-bit index. Larger meshes take 32 bits.
        if (vertexCount <= 0xFFFF) {
            std::vector<uint16_t> small(idx.begin(), idx.end());
            a.bufferView = view(small.data(), small.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        } else {
            a.bufferView = view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        }
        m_.accessors.push_back(a);
        return int(m_.accessors.size() - 1);
    }

    // Makes a material on first use. A name that is not in kColours still gets one, with the
    // library's default colour.
    int materialIndex(const std::string& name) {
        auto it = materials_.find(name);
        if (it != materials_.end()) return it->second;
        tinygltf::Material mat;
        mat.name = name;
        for (const auto& c : kColours)
            if (name == c.material) {
                mat.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
                // Without BLEND a glTF viewer ignores alpha and would draw glass and hull solid.
                if (c.a < 1) mat.alphaMode = "BLEND";
            }
        m_.materials.push_back(mat);
        int index = int(m_.materials.size() - 1);
        materials_[name] = index;
        return index;
    }

    tinygltf::Model m_;
    std::map<std::tuple<int, float, float, float, float>, int> blockMeshes_;
    std::map<std::string, int> materials_;
};

}  // namespace

std::string toGlb(const BuildingParts& building) {
    tinygltf::Model model = Writer().build(building);
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    // The two flags turn pretty printing off and the binary form on.
    if (!gltf.WriteGltfSceneToStream(&model, out, false, true))
        throw std::runtime_error("could not serialise the model");
    return out.str();
}

void writeGlb(const BuildingParts& building, const std::string& path) {
    // Serialised before the file is opened, so a failure there leaves an existing file as it was.
    std::string bytes = toGlb(building);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write '" + path + "'");
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write '" + path + "'");
}

}  // namespace bf::author
