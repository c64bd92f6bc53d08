/*
 * Turns glTF bytes, text or binary, into a tree of GameObjects. The bytes pass a size limit and a
 * precheck, then tinygltf parses them into a Model through file callbacks that confine external
 * buffers to one directory, and Builder walks the chosen scene recursively. For each node it
 * creates a child object, sets the transform and attaches a mesh, mirroring the z axis on the way.
 * Mesh data reaches the objects through bounds-checked accessor reads that copy it, so the result
 * does not depend on the parsed Model. Failures found along the way surface as ModelError, and the
 * partly built tree is freed as the exception unwinds.
 */
#include "engine/model/model_import.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/mesh.h"
#include "engine/model/gltf_frame.h"
#include "engine/model/gltf_precheck.h"
#include "engine/platform/file_read.h"

namespace bf {

namespace {

namespace fs = std::filesystem;

// We draw no textures: images are neither decoded nor kept.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // Reporting success lets the loader carry on; a failure here would fail the whole model over
    // an image.
    return true;
}

// External buffers must sit in the model's own directory or below it.
struct BufferDir {
    fs::path root;  // empty: external files are refused
};

// A double from the file as a float, or nothing when it does not fit in one.
std::optional<float> toFloat(double v) {
    // Converting a double beyond the float range is undefined, so the range is tested first: 1e39
    // gives nothing, while 1e-50 passes and rounds to 0.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}

// Compares resolved paths, so ".." steps and symbolic links are followed before the test. With
// root /m, the path /m/../x/a.bin resolves to /x/a.bin, whose relative form starts with ".." and
// is refused.
bool insideRoot(const BufferDir& dir, const std::string& path) {
    if (dir.root.empty()) return false;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    // The comparison goes by whole path components, not characters: /models2/a.bin is not inside
    // /models. An empty result means no relative path exists between the two.
    auto rel = p.lexically_relative(dir.root);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

bool fileExists(const std::string& path, void* user) {
    return insideRoot(*static_cast<BufferDir*>(user), path) && fs::is_regular_file(path);
}

// Paths are used literally, with no expansion of variables or home directories, so the path
// checked is the path read.
std::string expandPath(const std::string& path, void*) { return path; }

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
              void* user) {
    if (!insideRoot(*static_cast<BufferDir*>(user), path)) {
        if (err) *err += "refused to read '" + path + "' outside the model's directory\n";
        return false;
    }
    // Read errors become a false return with text in err, the form the loader expects from a
    // callback, instead of an exception thrown through it.
    try {
        const std::string bytes = platform::readWholeFile(path, kMaxModelBytes);
        out->assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
        if (err) *err += std::string(e.what()) + "\n";
        return false;
    }
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not allowed while loading\n";
    return false;
}

// Builds one object tree from one parsed model. It keeps a reference to the model, so the model
// must outlive it, and its used-node marks and element count make it good for a single build.
class Builder {
public:
    Builder(const tinygltf::Model& model, std::string name)
        : m_(model), name_(std::move(name)), meshes_(model.meshes.size()),
          used_(model.nodes.size(), false) {}

    std::unique_ptr<GameObject> build() {
        if (m_.scenes.empty()) fail("it has no scene");
        // A negative defaultScene means the file names none, and the first scene is taken. Nodes
        // that this scene does not reach are left out.
        int sceneIndex = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (size_t(sceneIndex) >= m_.scenes.size()) fail("its default scene does not exist");
        const auto& scene = m_.scenes[size_t(sceneIndex)];
        auto root = std::make_unique<GameObject>(name_);
        for (int n : scene.nodes) addNode(*root, n, 1);
        return root;
    }

private:
    // Does not return, so the code after a check can rely on the checked condition.
    [[noreturn]] void fail(const std::string& why) const {
        throw ModelError("model '" + name_ + "': " + why);
    }

    // Adds one node and, recursively, its children below parent. Top-level nodes have depth 1, so
    // a chain of exactly kMaxNodeDepth nodes is still accepted.
    void addNode(GameObject& parent, int index, int depth) {
        if (depth > kMaxNodeDepth)
            fail("its nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        if (index < 0 || size_t(index) >= m_.nodes.size()) fail("a node index is out of range");
        // Each node may appear once in the tree. Marking it before its children are visited also
        // catches a cycle: a node listing itself or an ancestor as a child fails here instead of
        // recursing.
        if (used_[size_t(index)]) fail("node " + std::to_string(index) + " is used twice");
        used_[size_t(index)] = true;
        const auto& node = m_.nodes[size_t(index)];
        GameObject& obj = parent.createChild(node.name.empty() ? "node" : node.name);
        setTransform(obj, node);
        // A tag set in the modelling tool travels as a custom property.
        if (node.extras.IsObject() && node.extras.Has("tag")) {
            const auto& tag = node.extras.Get("tag");
            if (!tag.IsString()) fail("node '" + node.name + "' has a tag that is not a string");
            obj.setTag(tag.Get<std::string>());
        }
        if (node.mesh >= 0) {
            // This call must come before materialOf, because mesh() is what checks the upper bound
            // of the index that materialOf then uses unchecked.
            obj.add<MeshFilter>(mesh(node.mesh));
            obj.add<MeshRenderer>(materialOf(node.mesh));
        }
        for (int c : node.children) addNode(obj, c, depth + 1);
    }

    // A full matrix takes precedence over separate translation, rotation and scale. Parts the node
    // leaves out keep the values the new object already has.
    void setTransform(GameObject& obj, const tinygltf::Node& node) {
        if (node.matrix.size() == 16) {
            setFromMatrix(obj, node.matrix);
            return;
        }
        auto f = [&](double v) {
            auto out = toFloat(v);
            if (!out) fail("node '" + node.name + "' has a transform value that is no float");
            return *out;
        };
        if (node.translation.size() == 3) {
            auto& t = node.translation;
            obj.setLocalPosition(gltf::mirrorPoint({f(t[0]), f(t[1]), f(t[2])}));
        }
        if (node.rotation.size() == 4) {
            auto& r = node.rotation;
            Quat q{f(r[0]), f(r[1]), f(r[2]), f(r[3])};
            obj.setLocalRotation(gltf::mirrorRotation(q).normalized());
        }
        if (node.scale.size() == 3) {
            auto& s = node.scale;
            // Scale is not mirrored: flipping z on both sides of a diagonal matrix leaves it
            // unchanged.
            obj.setLocalScale({f(s[0]), f(s[1]), f(s[2])});
        }
        // The values are checked again as stored, since the earlier test covers the numbers read
        // from the file and not the results of mirroring and normalizing.
        if (!isFinite(obj.localPosition()) || !isFinite(obj.localRotation()) ||
            !isFinite(obj.localScale()))
            fail("node '" + node.name + "' has a transform that is not a number");
    }

    // Column-major matrix: mirrored, then split into translation, rotation and scale.
    void setFromMatrix(GameObject& obj, const std::vector<double>& mv) {
        double a[4][4];  // a[col][row]
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) a[c][r] = mv[size_t(c * 4 + r)];
        // M A M with M = diag(1, 1, -1, 1): flip the sign of row 2 and of column 2.
        for (int c = 0; c < 4; ++c) a[c][2] = -a[c][2];
        // Element [2][2] is flipped by both loops and keeps its sign, while the z translation
        // a[3][2] is flipped once: a translation of (1, 2, 3) becomes (1, 2, -3).
        for (int r = 0; r < 4; ++r) a[2][r] = -a[2][r];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!toFloat(a[c][r])) fail("a node matrix holds a value that is no float");
        Vec3 t{float(a[3][0]), float(a[3][1]), float(a[3][2])};
        double s[3];
        // The length of each of the first three columns is the scale along that axis. The range
        // check above keeps these squares, and the products in the determinant, well within a
        // double.
        for (int c = 0; c < 3; ++c) s[c] = std::sqrt(a[c][0] * a[c][0] + a[c][1] * a[c][1] + a[c][2] * a[c][2]);
        // The columns are divided by these lengths below, so a zero would leave no direction to
        // recover.
        if (s[0] == 0 || s[1] == 0 || s[2] == 0) fail("a node matrix has a zero scale");
        for (double v : s)
            if (!toFloat(v)) fail("a node matrix has a scale that is no float");
        double det = a[0][0] * (a[1][1] * a[2][2] - a[2][1] * a[1][2]) -
                     a[1][0] * (a[0][1] * a[2][2] - a[2][1] * a[0][2]) +
                     a[2][0] * (a[0][1] * a[1][2] - a[1][1] * a[0][2]);
        // A negative determinant means the matrix contains a reflection, which no quaternion can
        // hold, so it moves into the x scale. For diag(-2, 3, 4) the lengths are 2, 3, 4 and the
        // determinant is -24; s[0] becomes -2, and dividing by it leaves the identity rotation.
        if (det < 0) s[0] = -s[0];
        double r[3][3];  // r[row][col]
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row) r[row][c] = a[c][row] / s[c];
        obj.setLocalPosition(t);
        obj.setLocalRotation(quatFromMatrix(r));
        obj.setLocalScale({float(s[0]), float(s[1]), float(s[2])});
        if (!isFinite(obj.localPosition()) || !isFinite(obj.localRotation()) ||
            !isFinite(obj.localScale()))
            fail("a node matrix is not a number");
    }

    // Expects a proper rotation, which the sign change of s[0] provides. Each branch makes s four
    // times one quaternion component and divides by it; choosing by the trace or the largest
    // diagonal entry keeps that divisor away from zero. The identity has trace 3, so s = 4 and w =
    // 1. A half turn about x, diag(1, -1, -1), has trace -1 and takes the second branch: s = 4, x
    // = 1, w = 0.
    static Quat quatFromMatrix(const double r[3][3]) {
        double trace = r[0][0] + r[1][1] + r[2][2];
        double x, y, z, w;
        if (trace > 0) {
            double s = std::sqrt(trace + 1.0) * 2;
            w = 0.25 * s; x = (r[2][1] - r[1][2]) / s; y = (r[0][2] - r[2][0]) / s; z = (r[1][0] - r[0][1]) / s;
        } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
            double s = std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]) * 2;
            w = (r[2][1] - r[1][2]) / s; x = 0.25 * s; y = (r[0][1] + r[1][0]) / s; z = (r[0][2] + r[2][0]) / s;
        } else if (r[1][1] > r[2][2]) {
            double s = std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]) * 2;
            w = (r[0][2] - r[2][0]) / s; x = (r[0][1] + r[1][0]) / s; y = 0.25 * s; z = (r[1][2] + r[2][1]) / s;
        } else {
            double s = std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]) * 2;
            w = (r[1][0] - r[0][1]) / s; x = (r[0][2] + r[2][0]) / s; y = (r[1][2] + r[2][1]) / s; z = 0.25 * s;
        }
        return Quat{float(x), float(y), float(z), float(w)}.normalized();
    }

    // A renderer gets one material name for the whole mesh, so the first primitive decides and the
    // materials of later ones are ignored. A missing or unnamed material gives "default".
    std::string materialOf(int meshIndex) const {
        const auto& prims = m_.meshes[size_t(meshIndex)].primitives;
        if (prims.empty() || prims[0].material < 0) return "default";
        size_t mi = size_t(prims[0].material);
        if (mi >= m_.materials.size()) fail("a material index is out of range");
        return m_.materials[mi].name.empty() ? "default" : m_.materials[mi].name;
    }

    // Converts a mesh on first use and hands the same shared copy to later nodes that refer to it,
    // so its elements count once towards the limit. The caller must have ruled out a negative
    // index.
    std::shared_ptr<const Mesh> mesh(int index) {
        if (size_t(index) >= m_.meshes.size()) fail("a mesh index is out of range");
        auto& slot = meshes_[size_t(index)];
        if (!slot) slot = convert(m_.meshes[size_t(index)]);
        return slot;
    }

    // Merges the primitives of a mesh into one vertex list and one index list.
    std::shared_ptr<const Mesh> convert(const tinygltf::Mesh& src) {
        auto out = std::make_shared<Mesh>();
        bool allNormals = true;
        for (const auto& prim : src.primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES)
                fail("mesh '" + src.name + "' has a primitive that is not triangles");
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) fail("mesh '" + src.name + "' has no positions");
            // Indices in the file count from the start of their own primitive. If earlier
            // primitives gave 4 vertices, base is 4 and index 2 is stored as 6. The element limit
            // keeps this well within 32 bits.
            auto base = uint32_t(out->vertices.size());
            auto points = readVec3(pos->second, "positions");
            for (Vec3 p : points) out->vertices.push_back(gltf::mirrorPoint(p));
            auto nrm = prim.attributes.find("NORMAL");
            // Normals are kept for the whole mesh or not at all, because a partial list would not
            // line up with the vertices. After one primitive without them, later ones are not
            // read, and those collected so far are cleared at the end.
            if (nrm != prim.attributes.end() && allNormals) {
                auto normals = readVec3(nrm->second, "normals");
                if (normals.size() != points.size()) fail("mesh '" + src.name + "' has too few normals");
                for (Vec3 n : normals) out->normals.push_back(gltf::mirrorPoint(n));
            } else {
                allNormals = false;
            }
            std::vector<uint32_t> idx;
            if (prim.indices >= 0) {
                idx = readIndices(prim.indices);
            } else {
                // Without an index accessor the vertices are taken in order, three to a triangle.
                idx.resize(points.size());
                for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i);
            }
            if (idx.size() % 3 != 0) fail("mesh '" + src.name + "' has an incomplete triangle");
            for (size_t i = 0; i < idx.size(); i += 3) {
                for (size_t k = 0; k < 3; ++k)
                    if (idx[i + k] >= points.size())
                        fail("mesh '" + src.name + "' has an index past its vertices");
                // Flipping one axis reverses a triangle's winding, so the corners go through the
                // mirror step as well as the points.
                for (uint32_t v : gltf::mirrorTriangle(idx[i], idx[i + 1], idx[i + 2]))
                    out->indices.push_back(base + v);
            }
        }
        if (!allNormals) out->normals.clear();
        return out;
    }

    // The bytes of element i of an accessor, after checking that all of them lie in the buffer.
    struct View {
        const unsigned char* data = nullptr;
        // Bytes from the start of one element to the next; more than the element's size when
        // attributes are interleaved.
        size_t stride = 0;
        size_t count = 0;
    };

    // Checks the chain from accessor to buffer view to buffer before giving out a pointer, so
    // readers may step through count elements without further bounds checks. The pointer refers
    // into the model's own buffer.
    View view(int accessorIndex, int wantType, const char* what) {
        if (accessorIndex < 0 || size_t(accessorIndex) >= m_.accessors.size())
            fail(std::string("the ") + what + " accessor does not exist");
        const auto& acc = m_.accessors[size_t(accessorIndex)];
        if (acc.type != wantType) fail(std::string("the ") + what + " have the wrong type");
        if (acc.sparse.isSparse) fail(std::string("sparse ") + what + " are not supported");
        View v;
        v.count = acc.count;
        // Without a view the elements would all be zero: nothing a real model holds, and
        // nothing to bound the count by.
        if (acc.bufferView < 0) fail(std::string("the ") + what + " have no buffer view");
        if (size_t(acc.bufferView) >= m_.bufferViews.size())
            fail(std::string("the ") + what + " buffer view does not exist");
        const auto& bv = m_.bufferViews[size_t(acc.bufferView)];
        if (bv.buffer < 0 || size_t(bv.buffer) >= m_.buffers.size())
            fail(std::string("the ") + what + " buffer does not exist");
        const auto& buf = m_.buffers[size_t(bv.buffer)];
        int stride = acc.ByteStride(bv);
        int compSize = tinygltf::GetComponentSizeInBytes(uint32_t(acc.componentType));
        int comps = tinygltf::GetNumComponentsInType(uint32_t(acc.type));
        // Tested while still signed: a negative size cast to size_t would become huge.
        if (stride <= 0 || compSize <= 0 || comps <= 0)
            fail(std::string("the ") + what + " have a bad layout");
        size_t elem = size_t(compSize) * size_t(comps);
        size_t start = bv.byteOffset + acc.byteOffset;
        // Each subtraction follows the comparison that proves it cannot wrap. The start offset
        // computed above is used only once these checks have passed.
        if (bv.byteOffset > buf.data.size() || bv.byteLength > buf.data.size() - bv.byteOffset ||
            acc.byteOffset > bv.byteLength)
            fail(std::string("the ") + what + " run past their buffer");
        // Checked before anything is allocated for them, in a form that cannot overflow.
        const size_t room = bv.byteLength - acc.byteOffset;
        // The last element needs only its own bytes, not a full stride. With 36 bytes of room and
        // 12-byte elements at stride 12, (36 - 12) / 12 = 2, so 3 elements pass and 4 fail.
        if (acc.count > 0 && (elem > room || (acc.count - 1) > (room - elem) / size_t(stride)))
            fail(std::string("the ") + what + " run past their buffer view");
        v.data = buf.data.data() + start;
        v.stride = size_t(stride);
        // An accessor shared by several primitives counts at each read, so the limit bounds the
        // memory built up and not just the file's size. It is tested before the caller allocates
        // its vector.
        elementsRead_ += v.count;
        if (elementsRead_ > kMaxModelElements)
            fail("its meshes have more than " + std::to_string(kMaxModelElements) +
                 " vertices and indices");
        return v;
    }

    std::vector<Vec3> readVec3(int accessorIndex, const char* what) {
        View v = view(accessorIndex, TINYGLTF_TYPE_VEC3, what);
        const auto& acc = m_.accessors[size_t(accessorIndex)];
        if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            fail(std::string("the ") + what + " are not floats");
        std::vector<Vec3> out(v.count);
        for (size_t i = 0; i < v.count; ++i) {
            float f[3];
            // Copied bytewise because offsets from the file need not be aligned for a float.
            std::memcpy(f, v.data + i * v.stride, sizeof f);
            out[i] = {f[0], f[1], f[2]};
            if (!isFinite(out[i])) fail(std::string("the ") + what + " hold a value that is not a number");
        }
        return out;
    }

    // Widens 8, 16 and 32-bit indices to 32 bits. Whether they point at existing vertices is
    // checked in convert, which knows the vertex count.
    std::vector<uint32_t> readIndices(int accessorIndex) {
        View v = view(accessorIndex, TINYGLTF_TYPE_SCALAR, "indices");
        const auto& acc = m_.accessors[size_t(accessorIndex)];
        std::vector<uint32_t> out(v.count);
        for (size_t i = 0; i < v.count; ++i) {
            const unsigned char* p = v.data + i * v.stride;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, sizeof s);
                    out[i] = s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, sizeof(uint32_t)); break;
                default: fail("the indices are not unsigned integers");
            }
        }
        return out;
    }

    const tinygltf::Model& m_;
    std::string name_;
    // One slot per mesh in the model, null until a node first uses it.
    std::vector<std::shared_ptr<const Mesh>> meshes_;
    std::vector<bool> used_;
    size_t elementsRead_ = 0;
};

// The binary form starts with these four bytes; anything else, shorter input included, is parsed
// as text.
bool isBinary(const std::string& bytes) { return bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0; }

std::unique_ptr<GameObject> load(const std::string& bytes, const std::string& name,
                                 BufferDir dir) {
    // Input from memory has met no limit before this point. The limit also guarantees that the
    // sizes cast to unsigned below fit.
    if (bytes.size() > kMaxModelBytes)
        throw ModelError("model '" + name + "': larger than " + platform::byteSizeText(kMaxModelBytes) +
                         ", more than a model can need");
    gltf::Limits limits;
    limits.maxBufferBytes = kMaxModelBytes;
    if (auto why = gltf::precheck(bytes, limits)) throw ModelError("model '" + name + "': " + *why);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&skipImage, nullptr);
    // The callbacks receive a pointer to the local dir, which stays alive until this function
    // returns and so outlasts the loader.
    loader.SetFsCallbacks({&fileExists, &expandPath, &readFile, &refuseWrite, &dir});
    tinygltf::Model model;
    std::string err, warn;
    std::string base = dir.root.string();
    bool ok = isBinary(bytes)
                  ? loader.LoadBinaryFromMemory(&model, &err, &warn,
                                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                                unsigned(bytes.size()), base)
                  : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                               unsigned(bytes.size()), base);
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        throw ModelError("model '" + name + "': " + (err.empty() ? "not a glTF 2.0 file" : err));
    }
    return Builder(model, name).build();
}

}  // namespace

std::unique_ptr<GameObject> loadModel(const std::string& path) {
    std::string bytes;
    try {
        bytes = platform::readWholeFile(path, kMaxModelBytes);
    } catch (const platform::FileTooLarge&) {
        throw ModelError("model '" + path + "': larger than " + platform::byteSizeText(kMaxModelBytes) +
                         ", more than a model can need");
    } catch (const std::system_error& e) {
        throw ModelError("model '" + path + "': " + e.what());
    }
    std::error_code ec;
    // Made absolute first because a bare "ship.gltf" has an empty parent path, and an empty root
    // would refuse its buffers.
    fs::path root = fs::weakly_canonical(fs::absolute(fs::path(path)).parent_path(), ec);
    // If the directory cannot be resolved, the root stays empty: a model with embedded buffers
    // still loads, while external ones are refused.
    auto obj = load(bytes, path, BufferDir{ec ? fs::path() : root});
    // The full path serves as the name during loading so that errors show it; afterwards the root
    // is renamed, models/ship.glb giving "ship".
    obj->name = fs::path(path).stem().string();
    return obj;
}

std::unique_ptr<GameObject> loadModelFromMemory(const std::string& bytes, const std::string& name) {
    return load(bytes, name, BufferDir{});
}

}  // namespace bf
