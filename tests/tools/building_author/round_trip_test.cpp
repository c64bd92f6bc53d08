// Author a building, write it as glTF, import it, generate it: every block
// must stand where its placeholder stood, vertex 0 pointing the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalogue.h"
#include "description.h"
#include "engine/core/log.h"
#include "engine/model/model_import.h"
#include "gltf_writer.h"
#include "game/scene/block_table.h"
#include "game/scene/building_level.h"

using namespace bf;
using namespace bf::author;

namespace {

// Every tilt class, every way of writing the turn, several headings; and a house.
std::string allTurnsDescription() {
    std::ostringstream d;
    d << "seed 9\ncollider\ntrigger 1\ntmp guide 0 0 0 1 1 1\n";
    const char* tilts[] = {"0 %g 0", "180 %g 0", "90 %g 0", "-90 %g 0", "0 %g 90", "0 %g -90"};
    const char* kinds[] = {"base", "beams", "glass", "small_wall", "large_wall", "window"};
    const char* bakes[] = {"node", "baked", "split"};
    int n = 0;
    for (const char* tilt : tilts)
        for (const char* kind : kinds)
            for (const char* bake : bakes)
                for (float heading : {0.f, 37.f, -140.f, 180.f}) {
                    char angles[64];
                    std::snprintf(angles, sizeof angles, tilt, double(heading));
                    d << "block " << kind << " " << 6 * (n % 20) << " " << 3 * (n / 20) << " 40 "
                      << angles << " bake=" << bake << "\n";
                    ++n;
                }
    d << "house turn=30 modules=2x2 storeys=2 ground=WSNG facade=N.GW pergola=yes\n";
    return d.str();
}

struct Expected {
    std::string templateName;
    Vec3 position;
    Vec3 vertex0;  // offset of vertex 0 from the pivot, in the world
};

TEST(RoundTrip, EveryBlockStandsWhereItsPlaceholderStood) {
    const BuildingParts parts = layOut(allTurnsDescription());
    auto model = loadModelFromMemory(toGlb(parts), "all_turns");
    ASSERT_EQ(model->childCount(), parts.parts.size());

    std::vector<Expected> expected;
    for (size_t i = 0; i < model->childCount(); ++i) {
        GameObject& p = model->child(i);
        EXPECT_EQ(p.name, parts.parts[i].name);
        auto kind = vocab::blockKindOf(p.name);
        if (!kind) continue;
        Vec3 v0 = p.get<MeshFilter>()->mesh->vertices[0];
        expected.push_back({blockDef(*kind).templateName, p.localPosition(),
                            p.localToWorld().transformVector(v0)});
    }
    ASSERT_EQ(int(expected.size()), parts.blockCount());

    BlockTemplates templates = makeBlockTemplates();
    attachGenerator(*model, templates);
    Scene scene;
    log::Capture cap;
    placeBuilding(scene, *model);
    scene.frame(0.02f);
    EXPECT_FALSE(cap.contains("Блок без поворота"));

    std::vector<GameObject*> blocks;
    for (auto& r : scene.roots())
        if (r->tag() == vocab::kTagBrick && r->parent() == nullptr && r->name != "all_turns")
            blocks.push_back(r.get());
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(parts.parts[i].name);
        EXPECT_EQ(blocks[i]->name, e.templateName);
        EXPECT_NEAR(distance(blocks[i]->position(), e.position), 0, 1e-4);
        Vec3 v0 = blockMesh(*vocab::blockKindOf(e.templateName))->vertices[0];
        Vec3 got = blocks[i]->rotation() * v0;
        EXPECT_NEAR(distance(got, e.vertex0), 0, 1e-3)
            << "vertex 0 at (" << got.x << ", " << got.y << ", " << got.z << ") instead of ("
            << e.vertex0.x << ", " << e.vertex0.y << ", " << e.vertex0.z << ")";
    }
}

TEST(RoundTrip, TheSameDescriptionGivesTheSameBytes) {
    const std::string d = allTurnsDescription();
    EXPECT_EQ(toGlb(layOut(d)), toGlb(layOut(d)));
}

// The committed models, catalogue and menu building are what the descriptions give today.
TEST(RoundTrip, ShippedAssetsAreUpToDate) {
    namespace fs = std::filesystem;
    const fs::path assets = BRICKFALL_ASSETS_DIR;
    const fs::path out = fs::temp_directory_path() / "bf_assets_check";
    fs::remove_all(out);
    buildCatalogue((assets / "buildings/src/levels.txt").string(), out.string());
    buildModel((assets / "buildings/src/menu.txt").string(), (out / "buildings/menu.glb").string());
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(out / "levels.json"), read(assets / "levels.json"))
        << "run scripts/make-assets";
    for (const auto& f : fs::directory_iterator(out / "buildings"))
        EXPECT_EQ(read(f.path()), read(assets / "buildings" / f.path().filename()))
            << f.path().filename() << ": run scripts/make-assets";
    fs::remove_all(out);
}

}  // namespace
