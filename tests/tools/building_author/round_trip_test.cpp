// Author a building, write it as glTF, import it, generate it: every block
// must stand where its placeholder stood, vertex 0 pointing the same way.
#include <gtest/gtest.h>

#include <cmath>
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
#include "tests_support/box_corners.h"

using namespace bf;
using namespace bf::author;

namespace {

// Every tilt class, every way of writing the turn, several headings; and a house.
std::string allTurnsDescription() {
    std::ostringstream d;
    d << "seed 9\ncollider\ntrigger 1\ntmp guide 0 0 0 1 1 1\n";
    // Each entry is a printf pattern for tilt X, heading and tilt Z, with the heading left open:
    // one entry for each of the six axis-aligned tilt classes.
    const char* tilts[] = {"0 %g 0", "180 %g 0", "90 %g 0", "-90 %g 0", "0 %g 90", "0 %g -90"};
    const char* kinds[] = {"base", "beams", "glass", "small_wall", "large_wall", "window"};
    const char* bakes[] = {"node", "baked", "split"};
    // Numbers the blocks across the four loops: 6 tilts, 6 kinds, 3 bakes and 4 headings make 432
    // blocks.
    int n = 0;
    for (const char* tilt : tilts)
        for (const char* kind : kinds)
            for (const char* bake : bakes)
                for (float heading : {0.f, 37.f, -140.f, 180.f}) {
                    char angles[64];
                    std::snprintf(angles, sizeof angles, tilt, double(heading));
                    // Spreads the blocks over a grid of 20 columns, 6 apart in x and 3 apart in y,
                    // so that each has its own position. The last, n = 431, stands at x = 66, y =
                    // 63.
                    d << "block " << kind << " " << 6 * (n % 20) << " " << 3 * (n / 20) << " 40 "
                      << angles << " bake=" << bake << "\n";
                    ++n;
                }
    d << "house turn=30 modules=2x2 storeys=2 ground=WSNG facade=N.GW pergola=yes\n";
    return d.str();
}

// Writes the description as glTF, imports it and lets its generator build
// it: every block must fill exactly the box its placeholder filled.
void expectBlocksFillTheirPlaceholders(const std::string& description) {
    const BuildingParts parts = layOut(description);
    auto model = loadModelFromMemory(toGlb(parts), "building");
    // Children are matched to parts by index below, so a differing count has to stop the check
    // here.
    ASSERT_EQ(model->childCount(), parts.parts.size());
    struct Expected {
        std::string templateName;
        std::vector<Vec3> corners;
    };
    std::vector<Expected> expected;
    // The expected corners come from the imported placeholder, mesh and node transform together.
    // That makes the three bakes comparable: whether the turn sits in the vertices, the node or
    // both, the world corners include it. They are taken before the generator is attached.
    for (size_t i = 0; i < model->childCount(); ++i) {
        GameObject& p = model->child(i);
        EXPECT_EQ(p.name, parts.parts[i].name);
        // Triggers, colliders and guides have no kind and yield no block.
        if (!parts.parts[i].kind) continue;
        expected.push_back({blockDef(*parts.parts[i].kind).templateName,
                            test::sortedCorners(*p.get<MeshFilter>()->mesh, p.localToWorld())});
    }
    // Checks two separate counts against each other: parts laid out with a kind, and parts the
    // recipe's generator accepts by name or tag.
    ASSERT_EQ(int(expected.size()), parts.blockCount());

    BlockTemplates templates = makeBlockTemplates();
    attachGenerator(*model, templates, parts.recipe);
    Scene scene;
    placeBuilding(scene, *model);
    scene.frame(0.02f);

    // Finished blocks are roots of the scene with the brick tag. The name test leaves out the
    // building itself, which was imported under that name.
    std::vector<GameObject*> blocks;
    for (auto& r : scene.roots())
        if (r->tag() == vocab::kTagBrick && r->parent() == nullptr && r->name != "building")
            blocks.push_back(r.get());
    // Blocks and expectations are paired by index from here on, so this relies on the generator
    // making blocks in part order.
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(parts.parts[i].name);
        EXPECT_EQ(blocks[i]->name, expected[i].templateName);
        const Mesh& mesh = *blockMesh(*vocab::blockKindOf(expected[i].templateName));
        // Rebuilds the block's box from its kind's mesh and its own position and rotation. Sorting
        // drops which vertex is which, so what is compared is the space filled, to within 2 mm per
        // corner.
        auto got = test::sortedCorners(mesh, Mat4::trs(blocks[i]->position(), blocks[i]->rotation(), Vec3::one()));
        ASSERT_EQ(got.size(), expected[i].corners.size());
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(distance(got[k], expected[i].corners[k]), 0, 2e-3)
                << "corner at (" << got[k].x << ", " << got[k].y << ", " << got[k].z << ") instead of ("
                << expected[i].corners[k].x << ", " << expected[i].corners[k].y << ", "
                << expected[i].corners[k].z << ")";
    }
}

TEST(RoundTrip, EveryBlockStandsWhereItsPlaceholderStood) {
    log::Capture cap;
    expectBlocksFillTheirPlaceholders(allTurnsDescription());
    // The text is Russian for "block without a turn". The tilts listed in the description are
    // multiples of 90 degrees, so no block should be reported as sloped.
    EXPECT_FALSE(cap.contains("Блок без поворота"));
}

// Sloped blocks keep their modelled turn: the universal generator says so in
// its diagnostic line, the brick wall generator silently.
TEST(RoundTrip, EachGeneratorBuildsRowsRingsAndRoofs) {
    // The positional %1$s lets a single argument fill in the kind on all six lines. They lay out 6
    // + 4 + 18 + 12 + 12 + 1 = 53 blocks.
    const char* shapes =
        "row %1$s 0 0.5 0 0 30 0 n=3x2\n"
        "row %1$s 0 0.5 9 90 0 0 n=2x2\n"
        "ring %1$s 0 5 20 n=9 layers=2 stagger=yes\n"
        "ring %1$s 30 2 0 n=12 tilt=0,90\n"
        "roof %1$s 0 10 -20 length=2 rows=3 pitch=35\n"
        "block %1$s 20 4 -10 0 0 0 bake=baked\n";
    auto withKind = [&](const char* kind) {
        char text[1024];
        std::snprintf(text, sizeof text, shapes, kind);
        return std::string(text);
    };
    {
        log::Capture cap;
        expectBlocksFillTheirPlaceholders(withKind("base"));
        // Two sides of 2 blocks by 3 rows give the 12.
        EXPECT_EQ(cap.count("Блок без поворота"), 12u);  // the roof's
    }
    {
        log::Capture cap;
        // The generator line has to stand before any block, and this generator accepts only the
        // block kind it names, hence small_wall throughout.
        expectBlocksFillTheirPlaceholders("generator brick_wall small_wall\n" + withKind("small_wall"));
        EXPECT_EQ(cap.lines().size(), 0u);
    }
    // This generator takes placeholders that are upright or turned by 90 degrees, so the roof is
    // left out and a tilted row stands in for the other classes.
    expectBlocksFillTheirPlaceholders(
        "generator building base\nrow base 0 0.15 0 0 30 0 n=3x2\nrow base 0 2 9 90 -20 0 n=2x2\n"
        "ring base 0 5 20 n=9 layers=2\nblock base 20 4 -10 0 0 0 bake=baked\n");
}

// Lays out and writes twice from scratch, so anything that varies between runs, such as an
// unseeded random choice, would show. The comparison with the shipped files below depends on this.
TEST(RoundTrip, TheSameDescriptionGivesTheSameBytes) {
    const std::string d = allTurnsDescription();
    EXPECT_EQ(toGlb(layOut(d)), toGlb(layOut(d)));
}

// Between them the shipped levels use every block kind, every tilt class,
// sloped blocks, every way of writing a turn, and all three generators.
TEST(RoundTrip, ShippedCatalogueCoversEveryKindTiltAndGenerator) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(BRICKFALL_ASSETS_DIR) / "buildings/src";
    std::ifstream list(src / "levels.txt");
    std::set<int> kinds, bakes, generators;
    std::set<std::pair<int, int>> tilts;
    int sloped = 0;
    // Brings an angle into -180 to 180 and rounds it to a whole degree: 270 becomes -90.
    auto wrap = [](float a) { return int(std::lround(std::remainder(a, 360.0f))); };
    for (std::string line; std::getline(list, line);) {
        // Cuts the comment off and takes the first word as the file stem; blank lines are skipped.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string stem;
        if (!(words >> stem)) continue;
        std::ifstream in(src / (stem + ".txt"));
        std::ostringstream text;
        text << in.rdbuf();
        const BuildingParts parts = layOut(text.str());
        generators.insert(int(parts.recipe.generator));
        for (const auto& p : parts.parts) {
            if (!p.kind) continue;
            kinds.insert(int(*p.kind));
            bakes.insert(int(p.bake));
            const int x = wrap(p.tiltX), z = wrap(p.tiltZ);
            const bool axial = x % 90 == 0 && z % 90 == 0;
            // 180 and -180 are the same tilt, and the wrap can give either, so both are stored as
            // 180.
            if (axial) tilts.insert({std::abs(x) == 180 ? 180 : x, z});
            sloped += axial ? 0 : 1;
        }
    }
    // Sets hold distinct values, so reaching the full count means that no kind is missing.
    EXPECT_EQ(kinds.size(), size_t(vocab::kBlockKindCount));
    EXPECT_EQ(generators.size(), 3u);
    EXPECT_EQ(bakes.size(), 3u);
    EXPECT_EQ(tilts, (std::set<std::pair<int, int>>{{0, 0}, {180, 0}, {90, 0}, {-90, 0}, {0, 90}, {0, -90}}));
    EXPECT_GT(sloped, 0);
}

// The committed models, catalogue and menu building are what the descriptions give today.
TEST(RoundTrip, ShippedAssetsAreUpToDate) {
    namespace fs = std::filesystem;
    const fs::path assets = BRICKFALL_ASSETS_DIR;
    const fs::path out = fs::temp_directory_path() / "bf_assets_check";
    // Leftovers of an interrupted run would otherwise be compared as if they had just been built.
    fs::remove_all(out);
    buildCatalogue((assets / "buildings/src/levels.txt").string(), out.string());
    buildModel((assets / "buildings/src/menu.txt").string(), (out / "buildings/menu.glb").string());
    // A file that cannot be opened reads as empty, so a model missing from the assets shows up as
    // a mismatch.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(out / "levels.json"), read(assets / "levels.json"))
        << "run scripts/make-assets";
    // Goes over the freshly built files, so extra files in the assets folder are not looked at.
    for (const auto& f : fs::directory_iterator(out / "buildings"))
        EXPECT_EQ(read(f.path()), read(assets / "buildings" / f.path().filename()))
            << f.path().filename() << ": run scripts/make-assets";
    fs::remove_all(out);
}

}  // namespace
