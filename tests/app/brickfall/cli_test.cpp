#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "engine/platform/data_dir.h"
#include "game/scene/level_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"
#include "tests_support/process.h"
#include "tests_support/temp_dir.h"

using bf::test::run;

namespace {
// Every run keeps its save file and events in a directory of its own.
std::string game(const bf::test::TempDir& dir, const std::string& args) {
    return std::string(BRICKFALL_EXE) + " --data-dir " + dir.path().string() + " " + args;
}
// The age gate stops the game's clock until it is answered.
constexpr const char* kAnswered = "--age 30 --consent yes ";
}  // namespace

TEST(Cli, HeadlessRunPrintsTheSummaryLast) {
    bf::test::TempDir dir;
    auto r = run(game(dir, std::string(kAnswered) + "--headless --frames 30"));
    EXPECT_EQ(r.exitCode, 0);
    std::string last = bf::test::lastLine(r.out);
    EXPECT_EQ(last.rfind("{\"frames\":30,\"game_seconds\":0.5", 0), 0u) << last;
    EXPECT_NE(last.find("\"objects\":"), std::string::npos);
}

TEST(Cli, SecondsOfGameTime) {
    bf::test::TempDir dir;
    auto r = run(game(dir, std::string(kAnswered) + "--headless --seconds 1"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(bf::test::lastLine(r.out).find("\"frames\":60,"), std::string::npos) << r.out;
}

TEST(Cli, VersionHelpAndBadOptions) {
    EXPECT_EQ(run(std::string(BRICKFALL_EXE) + " --version").out.rfind("brickfall " BRICKFALL_VERSION "\nassets: ", 0), 0u);
    EXPECT_EQ(run(std::string(BRICKFALL_EXE) + " --help").exitCode, 0);
    auto bad = run(std::string(BRICKFALL_EXE) + " --frames x 2>&1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "brickfall: bad value 'x' for --frames: expected a whole number of at least 0\n");
}

TEST(Cli, FirstStartWritesTheDefaultRecordAndOneRecoveryEvent) {
    bf::test::TempDir dir;
    auto r = run(game(dir, "--headless --frames 2 2>/dev/null"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "tmp42"));
    bf::platform::setDataDirectoryOverride(dir.path());
    // The defaults, with the version recorded by the first start's upgrade step.
    bf::GameData expected;
    expected.OldVersion = 1.0f;
    EXPECT_EQ(*bf::GameData::Load(), expected);
    bf::platform::setDataDirectoryOverride({});
    std::ifstream events(dir / "events.jsonl");
    std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t at = all.find("data_second_catch"); at != std::string::npos; at = all.find("data_second_catch", at + 1)) ++count;
    EXPECT_EQ(count, 1u) << all;
    EXPECT_EQ(all.find("data_first_catch"), std::string::npos);
}

TEST(Cli, AFirstStartWaitsAtTheAgeGateAndTheAgeOptionAnswersIt) {
    bf::test::TempDir dir;
    std::string fresh = bf::test::lastLine(run(game(dir, "--headless --frames 30 2>/dev/null")).out);
    // The first frame runs before the gate stops the clock.
    EXPECT_LT(std::stod(fresh.substr(fresh.find("\"game_seconds\":") + 15)), 0.05) << fresh;
    EXPECT_NE(fresh.find("\"screen\":\"age\""), std::string::npos) << fresh;
    std::string answered = bf::test::lastLine(run(game(dir, "--age 12 --headless --frames 30 2>/dev/null")).out);
    EXPECT_NE(answered.find("\"game_seconds\":0.5,"), std::string::npos) << answered;
    EXPECT_NE(answered.find("\"screen\":\"menu\""), std::string::npos) << answered;
    bf::platform::setDataDirectoryOverride(dir.path());
    auto record = bf::GameData::Load();
    bf::platform::setDataDirectoryOverride({});
    EXPECT_FALSE(record->AgeCheck);
    EXPECT_EQ(record->UserAge, 12);
    EXPECT_TRUE(record->GDPRCheck) << "the question waits for the first ad";
}

// The showcase bombards its building through the real physics; the count of
// shots follows the waits of two to four seconds.
TEST(Cli, MenuShowcaseReportsItsShots) {
    bf::test::TempDir dir;
    auto r = run(game(dir, std::string(kAnswered) + "--headless --menu 13 2>/dev/null"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string last = bf::test::lastLine(r.out);
    auto number = [&](const char* key) {
        auto at = last.find(std::string("\"") + key + "\":");
        return at == std::string::npos ? -1.0 : std::stod(last.substr(at + std::string(key).size() + 3));
    };
    EXPECT_EQ(number("game_seconds"), 13) << last;
    EXPECT_GE(number("showcase_shots"), 3) << last;
    EXPECT_LE(number("showcase_shots"), 6) << last;
    EXPECT_EQ(number("showcase_cycles"), 0) << last;
    EXPECT_GT(number("step_ms_mean"), 0) << last;
    EXPECT_EQ(number("non_finite"), 0) << last;
}

// Level, menu and level again in one process: each cycle bombards a fresh copy of the level and
// ends with its line; the summary comes last. Every level start here is an ad break, whose ad
// the runner closes as a player would, so the shots go on.
TEST(Cli, CyclesPlayTheLevelAndTheMenuInTurnWithALineEach) {
    bf::test::TempDir dir;
    bf::platform::setDataDirectoryOverride(dir.path());
    bf::GameData player;
    player.AgeCheck = player.GDPRCheck = false;
    player.GDPRConsentValue = true;
    player.UserAge = 30;
    player.TestLlv = -1;      // below every count: each level start shows an ad
    player.OldVersion = 1e3;  // no upgrade step, which would set the threshold back
    bf::GameData::Save(player);
    bf::platform::setDataDirectoryOverride({});
    auto r = run(game(dir, "--headless --seed 7 --level 1 --shots 2 --menu 6 --cycles 3 2>/dev/null"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << r.out;
    auto number = [](const std::string& line, const char* key) {
        auto at = line.find(std::string("\"") + key + "\":");
        return at == std::string::npos ? -1.0 : std::stod(line.substr(at + std::string(key).size() + 3));
    };
    const auto levels = bf::loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    for (int cycle = 1; cycle <= 3; ++cycle) {
        const std::string& line = lines[size_t(cycle - 1)];
        EXPECT_EQ(number(line, "cycle"), cycle) << line;
        EXPECT_GE(number(line, "shots"), 1) << line;
        EXPECT_LT(number(line, "blocks_standing"), levels[0].blocks) << "the level was struck: " << line;
        EXPECT_GE(number(line, "showcase_shots"), 1) << line;
        EXPECT_EQ(number(line, "non_finite"), 0) << line;
        EXPECT_GT(number(line, "rss_kb"), 1000) << line;
        EXPECT_GE(number(line, "heap_kb"), 0) << line;  // 0 under the sanitizers, whose allocator says nothing
        EXPECT_GT(number(line, "rss_peak_kb"), 1000) << line;
    }
    EXPECT_EQ(number(lines[3], "cycles"), 3) << lines[3];
    EXPECT_NE(lines[3].find("\"screen\":\"menu\""), std::string::npos) << lines[3];
}

TEST(Cli, UnknownLevelIsOneClearLine) {
    bf::test::TempDir dir;
    auto r = run(game(dir, "--headless --level 999 2>&1"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("brickfall: there is no level 999"), std::string::npos) << r.out;
}

// Storage that takes nothing: the level still plays, the player's files stay as they are,
// and the run ends with the save failure's exit code and one line saying where.
TEST(Cli, ALevelPlaysWhenNothingCanBeSavedAndTheExitCodeSaysSo) {
    const auto levels = bf::loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    const std::string blocks = "\"blocks\":" + std::to_string(levels[0].blocks) + ",";
    bf::test::TempDir dir;
    std::ofstream(dir / "plain-file") << "kept";
    std::filesystem::create_directories(dir / "save-is-a-dir" / "tmp42" / "inside");
    for (const char* dataDir : {"plain-file", "save-is-a-dir"}) {
        SCOPED_TRACE(dataDir);
        auto r = run(std::string(BRICKFALL_EXE) + " --data-dir " + (dir / dataDir).string() +
                     " --age 30 --headless --level 1 --frames 3 2>&1");
        EXPECT_EQ(r.exitCode, 3) << r.out;
        EXPECT_NE(bf::test::lastLine(r.out).find(blocks), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("progress could not be saved to " + (dir / dataDir / "tmp42").string()),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("threw"), std::string::npos) << r.out;
    }
    std::ifstream kept(dir / "plain-file");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "kept");
    EXPECT_TRUE(std::filesystem::exists(dir / "save-is-a-dir" / "tmp42" / "inside"));
}

// The shipped content with level 3's model gone: only level 3 is unavailable.
TEST(Cli, AMissingLevelModelStopsOnlyItsOwnLevel) {
    namespace fs = std::filesystem;
    const fs::path shipped = BRICKFALL_ASSETS_DIR;
    const auto levels = bf::loadLevelCatalogue((shipped / "levels.json").string());
    const fs::path gone = fs::path(levels[2].model).filename();
    ASSERT_NE(fs::path(levels[0].model).filename(), gone);
    bf::test::TempDir assets, dir;
    for (const char* part : {"locale", "sounds", "levels.json"}) fs::create_symlink(shipped / part, assets / part);
    fs::create_directories(assets / "buildings");
    for (const auto& e : fs::directory_iterator(shipped / "buildings"))
        if (e.path().filename() != gone) fs::create_symlink(e.path(), assets / "buildings" / e.path().filename());
    const std::string env = "BRICKFALL_ASSETS_DIR=" + assets.path().string() + " ";

    auto first = run(env + game(dir, "--age 30 --headless --level 1 --frames 3 2>&1"));
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(bf::test::lastLine(first.out).find("\"blocks\":" + std::to_string(levels[0].blocks) + ","),
              std::string::npos)
        << first.out;
    auto third = run(env + game(dir, "--age 30 --headless --level 3 --frames 3 2>&1"));
    EXPECT_EQ(third.exitCode, 1) << third.out;
    EXPECT_NE(third.out.find("brickfall: level 3 (" + levels[2].name + ") cannot be loaded"), std::string::npos)
        << third.out;
}

// A save holding values the physics cannot use: shots fly with the defaults in their place
// and nothing turns NaN.
TEST(Cli, NonFiniteSaveValuesNeverReachThePhysics) {
    const char* weapons[] = {"sphere", "rocket"};
    for (const char* weapon : weapons) {
        SCOPED_TRACE(weapon);
        bf::test::TempDir dir;
        const std::string json =
            R"({"BallMass":"NaN","BallForce":1e300,"BallSize":"Infinity","RocketSize":"NaN",)"
            R"("RocketSpeed":"Infinity","RocketMass":-1.0,"Acceleration":"NaN","PartsLvlOne":2147483647,)"
            R"("UserAge":30,"GDPRCheck":false,"AgeCheck":false})";
        std::ofstream(dir / "tmp42", std::ios::binary)
            << bf::savecodec::encode(json, bf::SaveFileStore::passPhrase());
        auto r = run(game(dir, std::string("--headless --level 1 --shots 3 --weapon ") + weapon + " 2>&1"));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        const std::string summary = bf::test::lastLine(r.out);
        EXPECT_EQ(summary.find("\"shots\":0"), std::string::npos) << summary;
        EXPECT_NE(summary.find("\"non_finite\":0"), std::string::npos) << summary;
    }
}

// The summary without its wall-clock figures.
std::string withoutTimes(std::string summary) {
    for (const char* key : {"\"step_ms_mean\":", "\"step_ms_max\":"}) {
        auto at = summary.find(key);
        if (at == std::string::npos) continue;
        summary.erase(at, summary.find_first_of(",}", at) - at);
    }
    return summary;
}

TEST(Cli, ASeededRunRepeatsExactly) {
    bf::test::TempDir dir;
    const std::string args = std::string(kAnswered) + "--headless --level 1 --shots 2 --seconds 6 --seed ";
    auto a = run(game(dir, args + "7 2>/dev/null"));
    auto b = run(game(dir, args + "7 2>/dev/null"));
    ASSERT_EQ(a.exitCode, 0) << a.out;
    std::string first = withoutTimes(bf::test::lastLine(a.out));
    EXPECT_NE(first.find("\"joints_broken\":"), std::string::npos) << first;
    EXPECT_EQ(first, withoutTimes(bf::test::lastLine(b.out)));
    EXPECT_NE(first.find("\"time_scale_min\":1,"), std::string::npos) << first;  // no slow-motion zone
}

// The default shot at the first level with a slow-motion zone passes through it.
TEST(Cli, TheDefaultShotEntersASlowMotionZone) {
    const auto levels = bf::loadLevelCatalogue(std::string(BRICKFALL_ASSETS_DIR) + "/levels.json");
    size_t level = 0;
    while (level < levels.size() && levels[level].slowZones.empty()) ++level;
    ASSERT_LT(level, levels.size());
    bf::test::TempDir dir;
    auto r = run(game(dir, std::string(kAnswered) + "--headless --seed 1 --shots 1 --level " +
                                std::to_string(level + 1) + " 2>/dev/null"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string last = bf::test::lastLine(r.out);
    const auto at = last.find("\"time_scale_min\":");
    ASSERT_NE(at, std::string::npos) << last;
    EXPECT_LT(std::stod(last.substr(at + 17)), 0.5) << last;
}

// The runner's later shots are aimed by the building's own size, so they meet
// it on a low shed, a long bridge and a wide stand alike: a tap that meets no
// block fires nothing.
TEST(Cli, EveryScriptedShotMeetsTheBuilding) {
    for (int level : {1, 9, 15}) {
        SCOPED_TRACE(level);
        bf::test::TempDir dir;
        auto r = run(game(dir, std::string(kAnswered) + "--headless --seed 1 --shots 3 --level " +
                                    std::to_string(level) + " 2>/dev/null"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const std::string last = bf::test::lastLine(r.out);
        EXPECT_NE(last.find("\"shots\":3"), std::string::npos) << last;
    }
}

// The runner starts where the window starts, at the main menu, unless it is told a level.
TEST(Cli, TheSummarySaysWhichScreenIsShown) {
    struct Case {
        const char* args;
        const char* screen;
    };
    for (Case c : {Case{"--frames 2", "menu"}, Case{"--menu 1", "menu"}, Case{"--level 1 --frames 3", "playing"}}) {
        bf::test::TempDir dir;
        // A player who has answered the age and consent questions.
        bf::platform::setDataDirectoryOverride(dir.path());
        bf::GameData answered;
        answered.AgeCheck = answered.GDPRCheck = false;
        answered.UserAge = 30;
        bf::GameData::Save(answered);
        bf::platform::setDataDirectoryOverride({});
        auto r = run(game(dir, std::string("--headless ") + c.args + " 2>/dev/null"));
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::string last = bf::test::lastLine(r.out);
        EXPECT_NE(last.find(std::string("\"screen\":\"") + c.screen + "\""), std::string::npos) << c.args << ": " << last;
    }
}
