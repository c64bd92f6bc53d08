/*
 * Checks that glTF models become game objects in the engine's left-handed frame, and that bad ones
 * are refused with a telling error. Models are built in memory with tinygltf, changed by the test,
 * written out as JSON or binary and read back through the importer, so the whole path from bytes
 * to objects is covered. The good cases look at mirroring, node order, shared meshes and matrix
 * nodes. The bad ones cover broken references, deep nesting, huge counts, values beyond float
 * range, files that are too large or not regular, and buffers outside the model's folder.
 */
#include "engine/model/model_import.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/mesh.h"
#include "engine/model/gltf_frame.h"

using namespace bf;

namespace {

// A small glTF model made with the library itself: one triangle mesh with
// normals, nodes added by the tests.
struct ModelMaker {
    // Open to the tests, which change it between building and writing; the makers below validate
    // nothing, so broken models can be written too.
    tinygltf::Model m;

    // Leaves one buffer, material 0, mesh 0 and an empty scene 0. Tests count on these indices,
    // and on accessor 0 being the positions of mesh 0.
    ModelMaker() {
        m.asset.version = "2.0";
        m.buffers.emplace_back();
        tinygltf::Material mat;
        mat.name = "plaster";
        m.materials.push_back(mat);
        // Vertices (1, 2, 3), (4, 5, 6) and (7, 8, 9) with normals along +Z: every coordinate
        // differs, so a swapped axis or vertex shows up.
        addMesh({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2});
        m.scenes.emplace_back();
        m.defaultScene = 0;
    }

    // Appends the bytes to buffer 0 and returns the index of a view over them. The buffer is then
    // padded to a multiple of 4, so that the next view starts aligned for floats; three 16-bit
    // indices take 6 bytes and get 2 of padding, which the view's length leaves out.
    int view(const void* data, size_t bytes) {
        auto& buf = m.buffers[0].data;
        tinygltf::BufferView bv;
        bv.buffer = 0;
        // Read before the insert, while the size is still the start of the new bytes.
        bv.byteOffset = buf.size();
        bv.byteLength = bytes;
        auto p = static_cast<const unsigned char*>(data);
        buf.insert(buf.end(), p, p + bytes);
        while (buf.size() % 4) buf.push_back(0);
        m.bufferViews.push_back(bv);
        return int(m.bufferViews.size() - 1);
    }
    // The count is in elements, not bytes or single numbers: nine floats of positions are 3.
    int accessor(int viewIndex, int componentType, int type, size_t count) {
        tinygltf::Accessor a;
        a.bufferView = viewIndex;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        m.accessors.push_back(a);
        return int(m.accessors.size() - 1);
    }
    // Adds a mesh of one primitive and returns its index. Empty normals leave the attribute out,
    // and indices are stored as given, even past the last vertex, which the bad models make use
    // of.
    int addMesh(std::vector<float> pos, std::vector<float> nrm, std::vector<uint16_t> idx,
                int mode = TINYGLTF_MODE_TRIANGLES) {
        tinygltf::Primitive prim;
        prim.mode = mode;
        prim.material = 0;
        // The view has to exist before its accessor; mesh 0 thus gets accessor 0 for positions, 1
        // for normals and 2 for indices.
        prim.attributes["POSITION"] = accessor(view(pos.data(), pos.size() * 4),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, pos.size() / 3);
        if (!nrm.empty())
            prim.attributes["NORMAL"] = accessor(view(nrm.data(), nrm.size() * 4),
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, nrm.size() / 3);
        prim.indices = accessor(view(idx.data(), idx.size() * 2), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                TINYGLTF_TYPE_SCALAR, idx.size());
        tinygltf::Mesh mesh;
        mesh.name = "mesh" + std::to_string(m.meshes.size());
        mesh.primitives.push_back(prim);
        m.meshes.push_back(mesh);
        return int(m.meshes.size() - 1);
    }
    // Returns the node's index; a mesh of -1 means none. With top false the node is in no list
    // yet, and the caller links it as a child or into the scene.
    int node(const std::string& name, int mesh = -1, bool top = true) {
        tinygltf::Node n;
        n.name = name;
        n.mesh = mesh;
        m.nodes.push_back(n);
        int index = int(m.nodes.size() - 1);
        if (top) m.scenes[0].nodes.push_back(index);
        return index;
    }
    // The JSON form, with the buffer embedded as a base64 data URI, so the text is a complete
    // model that can also be edited as a string.
    std::string text() {
        tinygltf::TinyGLTF g;
        std::ostringstream out;
        g.WriteGltfSceneToStream(&m, out, false, false);
        return out.str();
    }
    // The same model in the binary container; the last argument picks the format.
    std::string glb() {
        tinygltf::TinyGLTF g;
        std::ostringstream out;
        g.WriteGltfSceneToStream(&m, out, false, true);
        return out.str();
    }
};

// Right-handed transform of a point, the numbers as glTF means them.
Vec3 gltfTransform(const std::vector<double>& t, const std::vector<double>& r, const std::vector<double>& s, Vec3 v) {
    Quat q{float(r[0]), float(r[1]), float(r[2]), float(r[3])};
    Vec3 scaled{v.x * float(s[0]), v.y * float(s[1]), v.z * float(s[2])};
    return q * scaled + Vec3{float(t[0]), float(t[1]), float(t[2])};
}

TEST(ModelImport, MirrorsIntoTheLeftHandedFrameOnce) {
    ModelMaker mk;
    // The dot and the number in the name must survive the import unchanged.
    int n = mk.node("wall_block_x_4.001", 0);
    const std::vector<double> t{1, 2, 3}, s{1, 2, 3};
    // Made unit length first, since glTF wants unit quaternions and the parts are compared to
    // within 1e-6 below.
    Quat q = Quat{0.1f, 0.2f, 0.3f, 0.9274f}.normalized();
    const std::vector<double> r{q.x, q.y, q.z, q.w};
    mk.m.nodes[size_t(n)].translation = t;
    mk.m.nodes[size_t(n)].rotation = r;
    mk.m.nodes[size_t(n)].scale = s;
    auto root = loadModelFromMemory(mk.text(), "house");

    ASSERT_EQ(root->childCount(), 1u);
    GameObject& c = root->child(0);
    EXPECT_EQ(c.name, "wall_block_x_4.001");
    // The mirror negates z only.
    EXPECT_EQ(c.localPosition(), (Vec3{1, 2, -3}));
    // Mirroring z reverses the sense of turns about x and y but not about z, so x and y change
    // sign while z and w stay.
    EXPECT_NEAR(c.localRotation().x, -q.x, 1e-6);
    EXPECT_NEAR(c.localRotation().y, -q.y, 1e-6);
    EXPECT_NEAR(c.localRotation().z, q.z, 1e-6);
    EXPECT_NEAR(c.localRotation().w, q.w, 1e-6);
    // Scale runs along the node's own axes and has no direction, so the mirror leaves it alone.
    EXPECT_EQ(c.localScale(), (Vec3{1, 2, 3}));
    const Mesh& mesh = *c.get<MeshFilter>()->mesh;
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[0], (Vec3{1, 2, -3}));  // vertex 0 stays first
    EXPECT_EQ(mesh.normals[0], (Vec3{0, 0, -1}));
    // A mirror turns triangles inside out; swapping the last two indices restores the facing and
    // keeps the first vertex first.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_EQ(c.get<MeshRenderer>()->material, "plaster");
    // Every point lands where the model put it, seen in a mirror.
    for (Vec3 v : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 2}}) {
        // Transforming and then mirroring has to equal mirroring the point and then using the
        // imported transform. If the mirror were applied twice, or to the mesh alone, the two
        // would part.
        Vec3 want = gltf::mirrorPoint(gltfTransform(t, r, s, v));
        Vec3 got = c.transformPoint(gltf::mirrorPoint(v));
        EXPECT_NEAR(distance(got, want), 0, 1e-4);
    }
}

TEST(ModelImport, TopLevelNodesInFileOrderWithTheirChildren) {
    ModelMaker mk;
    int a = mk.node("a", 0, false);
    int inner = mk.node("inner", 0, false);
    int b = mk.node("стена", -1, false);
    mk.m.nodes[size_t(a)].children = {inner};
    // The scene lists b, node 2, before a, node 0, so the expected order can only come from this
    // list and not from the node indices.
    mk.m.scenes[0].nodes = {b, a};
    mk.m.nodes[size_t(inner)].translation = {0, 0, 5};
    auto root = loadModelFromMemory(mk.text(), "m");
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->child(0).name, "стена");
    // A node without a mesh still becomes an object, with no mesh filter on it.
    EXPECT_EQ(root->child(0).get<MeshFilter>(), nullptr);
    EXPECT_EQ(root->child(1).name, "a");
    ASSERT_EQ(root->child(1).childCount(), 1u);
    EXPECT_EQ(root->child(1).child(0).localPosition(), (Vec3{0, 0, -5}));
    // Nodes of one mesh share it.
    EXPECT_EQ(root->child(1).get<MeshFilter>()->mesh, root->child(1).child(0).get<MeshFilter>()->mesh);
    // The importer returns a free-standing tree, owned by the caller and in no scene yet.
    EXPECT_EQ(root->scene(), nullptr);
}

TEST(ModelImport, MatrixNodesMatchTheirTranslationRotationScale) {
    ModelMaker mk;
    int trs = mk.node("trs", 0);
    int mat = mk.node("matrix", 0);
    Quat q = Quat{0.3f, -0.5f, 0.1f, 0.8f}.normalized();
    mk.m.nodes[size_t(trs)].translation = {4, -1, 2};
    mk.m.nodes[size_t(trs)].rotation = {q.x, q.y, q.z, q.w};
    mk.m.nodes[size_t(trs)].scale = {2, 1, 0.5};
    Mat4 m4 = Mat4::trs({4, -1, 2}, q, {2, 1, 0.5f});
    // glTF stores matrices column by column, so the column is the outer loop. Both nodes hold the
    // same right-handed transform, and the mirror is left to the importer.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) mk.m.nodes[size_t(mat)].matrix.push_back(m4.m[col][row]);
    auto root = loadModelFromMemory(mk.text(), "m");
    GameObject& a = root->child(0);
    GameObject& b = root->child(1);
    EXPECT_NEAR(distance(a.localPosition(), b.localPosition()), 0, 1e-5);
    EXPECT_NEAR(distance(a.localScale(), b.localScale()), 0, 1e-5);
    // Compared as an angle, not part by part, because q and -q are the same rotation.
    EXPECT_LT(angleBetween(a.localRotation(), b.localRotation()), 0.1f);
}

TEST(ModelImport, ReadsBinaryFilesFromDisk) {
    ModelMaker mk;
    mk.node("base_block.001", 0);
    auto path = std::filesystem::temp_directory_path() / "bf_model_import_test.glb";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::binary) << mk.glb();
    auto root = loadModel(path.string());
    // The root takes the file name without folder and extension.
    EXPECT_EQ(root->name, "bf_model_import_test");
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->child(0).get<MeshFilter>()->mesh->vertices[0], (Vec3{1, 2, -3}));
    std::filesystem::remove(path);
}

TEST(ModelImport, BadModelsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        // A function, not the bytes, so each model is built only when its turn comes and the large
        // ones are not all in memory together.
        std::function<std::string()> bytes;
        // A part of the expected message, so that a model refused for some other reason fails the
        // test.
        const char* reason;
    };
    // In the overflow case, 2^62 elements of 12 bytes are 3 * 2^64 bytes, which wraps to 0 in 64
    // bits; a plain product compared with the view's length would let it through.
    const Case cases[] = {
        {"not glTF", [] { return std::string("hello"); }, "model 'bad'"},
        {"no scene", [] { ModelMaker mk; mk.m.scenes.clear(); mk.m.defaultScene = -1; return mk.text(); }, "no scene"},
        {"index past vertices", [] { ModelMaker mk; mk.node("n", mk.addMesh({0, 0, 0, 1, 1, 1, 2, 2, 2}, {}, {0, 1, 7})); return mk.text(); }, "index past"},
        {"lines", [] { ModelMaker mk; mk.node("n", mk.addMesh({0, 0, 0, 1, 1, 1}, {}, {0, 1}, TINYGLTF_MODE_LINE)); return mk.text(); }, "not triangles"},
        {"node twice", [] { ModelMaker mk; int n = mk.node("n", 0); mk.m.scenes[0].nodes.push_back(n); return mk.text(); }, "used twice"},
        {"cycle", [] { ModelMaker mk; int n = mk.node("n", 0); mk.m.nodes[size_t(n)].children = {n}; return mk.text(); }, "used twice"},
        {"accessor past buffer", [] { ModelMaker mk; mk.node("n", 0); mk.m.accessors[0].count = 1000; return mk.text(); }, "model 'bad'"},
        // Hostile files: each refused before it can take the stack or the memory.
        {"nodes nested 20,000 deep", [] {
             ModelMaker mk;
             int parent = mk.node("n", 0);
             for (int i = 0; i < 20000; ++i) {
                 int child = mk.node("n", 0, false);
                 // Looked up by index each time, because adding a node can move the whole vector.
                 mk.m.nodes[size_t(parent)].children = {child};
                 parent = child;
             }
             return mk.text();
         }, "nest deeper than 64"},
        {"JSON nested 100,000 deep", [] {
             ModelMaker mk;
             mk.node("n", 0);
             std::string json = mk.text();
             // Put in as the first member with its brackets balanced, so the text stays valid JSON
             // and only its depth can be the reason.
             json.insert(json.find('{') + 1, "\"extras\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
             return json;
         }, "nests deeper than 64"},
        {"count 4e8 without a buffer view", [] {
             ModelMaker mk;
             mk.node("n", 0);
             // glTF reads an accessor without a view as zeros, so a tiny file can ask for 4e8 * 12
             // bytes, about 4.8 GB, with no data behind it.
             mk.m.accessors[0].bufferView = -1;
             mk.m.accessors[0].count = 400000000;
             return mk.text();
         }, "no buffer view"},
        {"count that overflows the size check", [] { ModelMaker mk; mk.node("n", 0); mk.m.accessors[0].count = size_t(1) << 62; return mk.text(); }, "run past their buffer view"},
        {"buffers asking for a terabyte", [] {
             ModelMaker mk;
             mk.node("n", 0);
             std::string json = mk.text();
             // The search starts at the quoted buffers key, because the buffer views have a
             // byteLength of their own.
             auto at = json.find("\"byteLength\"", json.find("\"buffers\""));
             json.insert(json.find(':', at) + 1, "1000000000000");  // in front of the real length
             return json;
         }, "buffers ask for more"},
        {"one accessor read by 5,000 primitives", [] {
             ModelMaker mk;
             // 999 vertices read 5,000 times are 4,995,000, above the limit of 4,000,000, while
             // the file stores them once.
             const std::vector<float> pos(3 * 999, 1.0f);
             int mesh = mk.addMesh(pos, {}, {0, 1, 2});
             auto prim = mk.m.meshes[size_t(mesh)].primitives[0];
             mk.m.meshes[size_t(mesh)].primitives.assign(5000, prim);
             mk.node("n", mesh);
             return mk.text();
         }, "more than 4000000 vertices"},
        {"out-of-range accessor index", [] { ModelMaker mk; mk.node("n", 0); mk.m.meshes[0].primitives[0].attributes["POSITION"] = 5; return mk.text(); }, "accessor does not exist"},
        {"matrix scale 1e200", [] {
             ModelMaker mk;
             int n = mk.node("n", 0);
             // Finite as a double but far beyond the largest float, about 3.4e38, so it would turn
             // infinite when narrowed.
             mk.m.nodes[size_t(n)].matrix = {1e200, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             return mk.text();
         }, "matrix"},
        {"translation 1e300", [] { ModelMaker mk; int n = mk.node("n", 0); mk.m.nodes[size_t(n)].translation = {0, 1e300, 0}; return mk.text(); }, "no float"},
    };
    for (const auto& c : cases) {
        try {
            // A load that succeeds falls through to the failure below; an exception of another
            // type is not caught and fails the test as well.
            loadModelFromMemory(c.bytes(), "bad");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ModelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_THROW(loadModel("/nonexistent/house.glb"), ModelError);
    // Files that would read forever, or far more than a model needs, are not read.
    auto huge = std::filesystem::temp_directory_path() / ("bf_model_import_huge_" + std::to_string(getpid()) + ".glb");
    // Creates the empty file, since resizing needs one that exists.
    std::ofstream(huge).close();
    // One byte over the limit, the smallest size that has to be refused.
    std::filesystem::resize_file(huge, kMaxModelBytes + 1);  // sparse: costs no disk
    for (const std::string& path : {std::string("/dev/zero"), huge.string()}) {
        try {
            loadModel(path);
            ADD_FAILURE() << path << ": loaded";
        } catch (const ModelError& e) {
            const std::string why = e.what();
            // Either reason will do, since the device is refused for its kind and the large file
            // for its size.
            EXPECT_TRUE(why.find("64 MiB") != std::string::npos || why.find("not a regular file") != std::string::npos) << why;
        }
    }
    std::filesystem::remove(huge);
}

TEST(ModelImport, ExternalBuffersOnlyFromTheModelsOwnFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bf_model_buffers_" + std::to_string(getpid()));
    fs::create_directories(dir / "models");
    ModelMaker mk;
    mk.node("n", 0);
    std::string data(mk.m.buffers[0].data.begin(), mk.m.buffers[0].data.end());
    // Both files hold the same valid bytes, so only where a buffer lies can decide whether the
    // model loads.
    std::ofstream(dir / "outside.bin", std::ios::binary) << data;
    std::ofstream(dir / "models" / "inside.bin", std::ios::binary) << data;
    // Writes the model with its embedded buffer replaced by the given URI and returns the path.
    // The replacement stops at the closing quote, so the rest of the JSON stays as it was.
    auto write = [&](const std::string& uri) {
        std::string json = mk.text();
        auto at = json.find("data:application/octet-stream;base64,");
        auto end = json.find('"', at);
        json.replace(at, end - at, uri);
        std::ofstream(dir / "models" / "house.gltf") << json;
        return (dir / "models" / "house.gltf").string();
    };
    EXPECT_EQ(loadModel(write("inside.bin"))->childCount(), 1u);
    EXPECT_THROW(loadModel(write("../outside.bin")), ModelError);
    // An absolute path to the same file, which contains no "..", has to be refused too.
    EXPECT_THROW(loadModel(write((dir / "outside.bin").string())), ModelError);
    fs::remove_all(dir);
}

}  // namespace
