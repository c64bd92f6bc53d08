/*
 * Follows a level from its catalogue entry to a building template, with both written catalogues
 * and the shipped one. A catalogue is read and checked as a whole, and a fault in it throws
 * CatalogueError. Models are loaded later, one level at a time through levelTemplate, which
 * returns null and a reason when a level fails. The last tests hold the shipped levels to their
 * order of size, their slow motion zones and their translated names.
 */
#include "game/scene/level_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "tests_support/temp_dir.h"
#include "engine/physics/physics.h"
#include "engine/model/model_import.h"
#include "game/buildings/hide_collider.h"
#include "game/scene/building_level.h"
#include "game/scene/game_content.h"
#include "game/weapons/slow_time.h"

using namespace bf;
namespace fs = std::filesystem;

namespace {

// Each test program writes into a directory of its own: ctest runs them side by side.
std::string writeCatalogue(const std::string& json) {
    // Static, so the directory outlives the call and the returned path stays valid. Each call
    // overwrites the same file, so a catalogue has to be loaded before the next one is written.
    static test::TempDir dir;
    // The unnamed stream closes at the end of the statement, so the text is on disk before anyone
    // reads it.
    std::ofstream(dir / "levels.json") << json;
    return (dir / "levels.json").string();
}

TEST(LevelCatalogue, ReadsLevelsAndResolvesModelsBesideIt) {
    auto path = writeCatalogue(R"({"levels": [{"name": "A", "model": "buildings/a.glb", "blocks": 12}]})");
    auto levels = loadLevelCatalogue(path);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].name, "A");
    EXPECT_EQ(levels[0].blocks, 12);
    EXPECT_EQ(levels[0].model, (fs::path(path).parent_path() / "buildings/a.glb").string());
}

TEST(LevelCatalogue, AGeneratorOtherThanTheUniversalOneNamesItsBlock) {
    // Level A names no generator and so shows the default, while B names both a generator and the
    // block it builds with.
    auto path = writeCatalogue(R"({"levels": [{"name": "A", "model": "a.glb", "blocks": 1},
        {"name": "B", "model": "b.glb", "blocks": 1, "generator": "brick_wall", "generatorBlock": "small_wall"}]})");
    auto levels = loadLevelCatalogue(path);
    EXPECT_EQ(levels[0].recipe.generator, BuildingRecipe::Generator::Universal);
    EXPECT_EQ(levels[1].recipe.generator, BuildingRecipe::Generator::BrickWall);
    EXPECT_EQ(levels[1].recipe.block, vocab::BlockKind::WallSmall);
}

TEST(LevelCatalogue, SlowMotionZonesComeWithTheirLevel) {
    auto path = writeCatalogue(R"({"levels": [{"name": "A", "model": "a.glb", "blocks": 1,
        "slowMotionZones": [{"position": [1, 2, -3], "size": [10, 8, 2]}]}]})");
    auto levels = loadLevelCatalogue(path);
    ASSERT_EQ(levels[0].slowZones.size(), 1u);
    EXPECT_EQ(levels[0].slowZones[0].position, (Vec3{1, 2, -3}));
    EXPECT_EQ(levels[0].slowZones[0].size, (Vec3{10, 8, 2}));
    // The shipped villa has one in front of it, under the building so copies carry it.
    auto content = loadGameContent(BRICKFALL_ASSETS_DIR);
    // The villa is found by name, so levels can be added or reordered. If there is none, the index
    // ends at the number of levels and the assertion below stops the test.
    size_t villa = 0;
    while (villa < content->levels.size() && content->levels[villa].name != "Villa") ++villa;
    ASSERT_LT(villa, content->levels.size());
    std::string why;
    const GameObject* building = content->levelTemplate(villa, why);
    ASSERT_NE(building, nullptr) << why;
    const GameObject* zone = building->findChild("slowMotionZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->get<SlowTime>(), nullptr);
    EXPECT_TRUE(zone->get<BoxCollider>()->isTrigger());
}

TEST(LevelCatalogue, BadCataloguesAreRefusedWithTheReason) {
    // Each case pairs a catalogue with a piece of the message it must produce, so the wording
    // around that piece is free to change. A path that climbs out with ".." and an absolute path
    // are told apart by their reasons, and a zone with a single zero side is already refused.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"level": []})", "no \"levels\""},
        {R"({"levels": [{"name": "A", "blocks": 1}]})", "needs"},
        {R"({"levels": [{"name": "A", "model": "../x.glb", "blocks": 1}]})", "outside"},
        {R"({"levels": [{"name": "A", "model": "/etc/x.glb", "blocks": 1}]})", "relative"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": -3}]})", "block count"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": 1, "slowMotionZones": 3}]})", "slowMotionZones"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": 1,
             "slowMotionZones": [{"position": [0, 1, 2], "size": [1, 0, 1]}]}]})", "positive size"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": 1, "generator": "magic"}]})", "no known generator"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": 1, "generator": "brick_wall"}]})", "generatorBlock"},
        {R"({"levels": [{"name": "A", "model": "x.glb", "blocks": 1, "generator": "building",
             "generatorBlock": "marble"}]})", "generatorBlock"},
    };
    for (auto [json, reason] : cases) {
        try {
            loadLevelCatalogue(writeCatalogue(json));
            // Reached only if nothing was thrown, in which case the catalogue was wrongly
            // accepted.
            ADD_FAILURE() << json;
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
    // A catalogue that cannot be opened is reported with the same exception type as a malformed
    // one.
    EXPECT_THROW(loadLevelCatalogue("/nonexistent/levels.json"), CatalogueError);
}

// One model that is missing, damaged or miscounted stops only its own level.
TEST(LevelCatalogue, EachLevelLoadsWhenFirstAskedAndABadOneStopsOnlyItself) {
    test::TempDir dir;
    fs::create_directories(dir / "buildings");
    const fs::path cottage = fs::path(BRICKFALL_ASSETS_DIR) / "buildings" / "cottage.glb";
    fs::copy_file(cottage, dir / "buildings" / "good.glb");
    // What the menu scenery needs beside the catalogue.
    fs::create_symlink(fs::path(BRICKFALL_ASSETS_DIR) / "buildings" / "menu.glb", dir / "buildings" / "menu.glb");
    fs::create_symlink(fs::path(BRICKFALL_ASSETS_DIR) / "sounds", dir / "sounds");
    // This device delivers zeros without end, so reading it to the end would never finish. The
    // level has to be refused for what the file is, before its content matters.
    fs::create_symlink("/dev/zero", dir / "buildings" / "zero.glb");
    // The cottage's block count as the shipped catalogue has it.
    int blocks = 0;
    // Taken from the shipped catalogue rather than written here, so the test still holds when the
    // cottage is rebuilt with another number of blocks.
    for (const auto& l : loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json"))
        if (fs::path(l.model).filename() == "cottage.glb") blocks = l.blocks;
    ASSERT_GT(blocks, 0);
    const std::string n = std::to_string(blocks);
    // One sound level and three bad ones: a file that does not exist, a good model with a wrong
    // count, and the endless device. The catalogue itself is valid, so all four levels must be
    // listed.
    std::ofstream(dir / "levels.json") << R"({"levels": [
        {"name": "Good", "model": "buildings/good.glb", "blocks": )" + n + R"(},
        {"name": "Gone", "model": "buildings/gone.glb", "blocks": )" + n + R"(},
        {"name": "Miscounted", "model": "buildings/good.glb", "blocks": 2000000000},
        {"name": "Endless", "model": "buildings/zero.glb", "blocks": )" + n + R"(}]})";
    auto content = loadGameContent(dir.path());
    ASSERT_EQ(content->levels.size(), 4u);
    // Indices count from zero and messages from one: index 1 is reported as level 2, and index 9,
    // past the end, as level 10.
    const std::pair<size_t, const char*> bad[] = {
        {1, "level 2 (Gone) cannot be loaded"},
        {2, "gives it 2000000000 blocks, its model has"},
        {3, "not a regular file"},
        {9, "there is no level 10"}};
    std::string why;
    for (auto [index, reason] : bad) {
        EXPECT_EQ(content->levelTemplate(index, why), nullptr) << index;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    // Asked for after all the failures, to show that none of them spoiled the level that works.
    const GameObject* good = content->levelTemplate(0, why);
    ASSERT_NE(good, nullptr) << why;
    EXPECT_EQ(countPlaceholders(*good), blocks);
    EXPECT_EQ(content->levelTemplate(0, why), good);  // loaded once
    // A failed level keeps its reason; it is not read again on every look.
    fs::copy_file(cottage, dir / "buildings" / "gone.glb");
    // By now the file is there and has the right number of blocks, so a fresh attempt would
    // succeed; null shows that the first failure was remembered.
    EXPECT_EQ(content->levelTemplate(1, why), nullptr);
}

// A model of `blocks` placeholders sharing one triangle.
std::string modelOfBlocks(int blocks) {
    // Both lists grow together: nodes holds the objects, list their indices for the scene. For two
    // blocks, list is 0,1 and the nodes are base_block.0 and base_block.1, both using mesh 0.
    std::string nodes, list;
    for (int i = 0; i < blocks; ++i) {
        // The comma goes in front of every entry but the first, since JSON allows none after the
        // last.
        nodes += std::string(i ? "," : "") + R"({"name":"base_block.)" + std::to_string(i) + R"(","mesh":0})";
        list += std::string(i ? "," : "") + std::to_string(i);
    }
    // Three vertices (0,0,0), (1,0,0), (0,1,0) as 36 bytes of floats.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[)" + list + R"(]}],"nodes":[)" +
           nodes +
           R"(],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"}],)"
           R"("bufferViews":[{"buffer":0,"byteLength":36}],)"
           R"("buffers":[{"byteLength":36,"uri":"data:application/octet-stream;base64,)"
           R"(AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";
}

TEST(LevelCatalogue, ABuildingOverTheBlockLimitIsRefusedBeforeItIsBuilt) {
    test::TempDir dir;
    BlockTemplates templates = makeBlockTemplates();
    // The two files sit on either side of the limit: the largest building that must load, and one
    // with a single block more.
    std::ofstream(dir / "at.gltf") << modelOfBlocks(vocab::kMaxBuildingBlocks);
    std::ofstream(dir / "over.gltf") << modelOfBlocks(vocab::kMaxBuildingBlocks + 1);
    EXPECT_EQ(countPlaceholders(*loadBuildingTemplate((dir / "at.gltf").string(), templates)),
              vocab::kMaxBuildingBlocks);
    try {
        loadBuildingTemplate((dir / "over.gltf").string(), templates);
        ADD_FAILURE() << "loaded";
    } catch (const ModelError& e) {
        // The number is spelled out here, so a change of the limit has to be made in this text as
        // well.
        EXPECT_NE(std::string(e.what()).find("more than the 20000"), std::string::npos) << e.what();
    }
}

// The shipped levels, from a shed to the skyline, in order of size; slow
// motion where shots pass in at least four of them.
TEST(LevelCatalogue, ShippedCatalogueGrowsFromAShedToASkyline) {
    auto levels = loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    ASSERT_GE(levels.size(), 16u);
    EXPECT_GE(levels.front().blocks, 40);
    EXPECT_LE(levels.front().blocks, 70);
    EXPECT_GE(levels.back().blocks, 4000);
    size_t slowed = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The first level has no predecessor to compare with. Neighbours of equal size are
        // allowed.
        if (i > 0) {
            EXPECT_GE(levels[i].blocks, levels[i - 1].blocks) << levels[i].name;
        }
        // Counts levels that have a zone, not zones: a level with three of them still adds one.
        slowed += levels[i].slowZones.empty() ? 0 : 1;
    }
    EXPECT_GE(slowed, 4u);
}

// Each level's name has its phrase in every language, the English one as
// the catalogue spells it.
TEST(LevelCatalogue, EveryLevelIsNamedInEveryLanguage) {
    const auto levels = loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    for (const auto& file : text::kLanguageFiles) {
        // A new level therefore needs a phrase under its key in each of the language files, or
        // this test fails.
        auto read = text::readPhraseTable(fs::path(BRICKFALL_ASSETS_DIR) / "locale" / std::string(file.file));
        EXPECT_TRUE(read.errors.empty()) << file.file;
        for (const auto& level : levels) {
            auto phrase = read.table.phrases.find(level.nameKey);
            // Has to stop the test when the key is missing, because the lines below read through
            // the iterator.
            ASSERT_NE(phrase, read.table.phrases.end()) << level.name << " in " << file.file;
            EXPECT_FALSE(phrase->second.empty());
            // Only the English phrase can be compared with the catalogue; for the other languages
            // it is enough that the phrase is not empty.
            if (file.language == text::kEnglish) {
                EXPECT_EQ(phrase->second, level.name);
            }
        }
    }
}

}  // namespace
