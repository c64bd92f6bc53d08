// The game opens its window as the player left it, through the real program.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/gl_test_support.h"
#include "tests_support/process.h"

namespace fs = std::filesystem;

namespace {

// Each test seeds a settings.json of its own, lets the real program run for a few frames and
// compares the settings the program wrote on exit with those it was given.
class WindowMemory : public ::testing::Test {
protected:
    void SetUp() override {
        bf::test::chooseVideoDriver();
        // A skip here also leaves out the test body, so a machine without video reports no
        // failure.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no video here: " << SDL_GetError();
        SDL_Rect r;
        // The usable bounds leave out docks and taskbars and need not start at 0,0, so the tests
        // compare against x and y as well as the size.
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
        screen_ = r;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The process id keeps test programs running side by side apart; tests in one process
        // share the name, hence the removal before each.
        dir_ = fs::temp_directory_path() / ("brickfall-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    nlohmann::json playOnce(const nlohmann::json& settings, const std::string& extra = "") {
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the program starts reading it.
        std::ofstream(dir_ / "settings.json") << settings.dump();
        // Mesa keeps allocations to the end of a GL program; the leak checker is off for it.
        auto r = bf::test::run(std::string("ASAN_OPTIONS=detect_leaks=0 ") + BRICKFALL_EXE +
                               " --frames 3 --level 1 --data-dir " + dir_.string() + " " + extra +
                               " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        std::ifstream in(dir_ / "settings.json");
        // With exceptions off, a missing or broken file gives a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir_;
    SDL_Rect screen_{};
};

TEST_F(WindowMemory, OpensAsLeftAndKeepsOtherSettings) {
    auto after = playOnce({{"windowWidth", 600},
                           {"windowHeight", 400},
                           {"windowX", 30},
                           {"windowY", 20},
                           {"language", "Russian"}});
    // windowFullscreen was not in the seeded file, so the 0 below comes from the program itself.
    EXPECT_EQ(after["windowWidth"], 600);
    EXPECT_EQ(after["windowHeight"], 400);
    EXPECT_EQ(after["windowFullscreen"], 0);
    EXPECT_EQ(after["language"], "Russian");
}

TEST_F(WindowMemory, SizeLargerThanTheScreenComesBackInside) {
    auto after = playOnce(
        {{"windowWidth", 50000}, {"windowHeight", 40000}, {"windowX", -900}, {"windowY", 99999}});
    // The seeded position is off the screen too: -900 is tested against the left edge, and 99999
    // through the bottom edge, y plus height.
    EXPECT_LE(after["windowWidth"].get<int>(), screen_.w);
    EXPECT_LE(after["windowHeight"].get<int>(), screen_.h);
    EXPECT_GE(after["windowX"].get<int>(), screen_.x);
    EXPECT_LE(after["windowY"].get<int>() + after["windowHeight"].get<int>(),
              screen_.y + screen_.h);
}

TEST_F(WindowMemory, FullscreenIsRememberedWithTheWindowedSize) {
    auto after = playOnce({{"windowWidth", 640}, {"windowHeight", 360}, {"windowFullscreen", 1}});
    // The saved size must stay 640x360 and not become the screen's, or the windowed size would be
    // lost.
    EXPECT_EQ(after["windowFullscreen"], 1);
    EXPECT_EQ(after["windowWidth"], 640);
    EXPECT_EQ(after["windowHeight"], 360);
}

TEST_F(WindowMemory, CommandLineSizeWinsForThatStart) {
    auto after =
        playOnce({{"windowWidth", 600}, {"windowHeight", 400}}, "--width 500 --height 300");
    // The size given on the command line is also the one saved: 500x300 replaces the stored
    // 600x400.
    EXPECT_EQ(after["windowWidth"], 500);
    EXPECT_EQ(after["windowHeight"], 300);
}

}  // namespace
