#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "engine/platform/data_dir.h"
#include "game/state/game_data.h"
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

TEST(Cli, UnknownLevelIsOneClearLine) {
    bf::test::TempDir dir;
    auto r = run(game(dir, "--headless --level 999 2>&1"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("brickfall: there is no level 999"), std::string::npos) << r.out;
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
