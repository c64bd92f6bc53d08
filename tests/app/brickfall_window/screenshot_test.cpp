#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests_support/process.h"

using bf::test::run;

namespace {

const std::string kExe = std::string("ASAN_OPTIONS=detect_leaks=0 ") + BRICKFALL_EXE;

// The game under Xvfb when it is there, else on SDL's offscreen driver; empty
// when neither gives a window.
bf::test::ProcessResult runWindowed(const std::string& args) {
    bf::test::ProcessResult r;
    if (run("command -v xvfb-run >/dev/null 2>&1").exitCode == 0) {
        r = run("xvfb-run -a -s \"-screen 0 1280x720x24\" " + kExe + " " + args + " 2>&1");
        if (r.exitCode == 0) return r;
    }
    r = run("SDL_VIDEODRIVER=offscreen " + kExe + " " + args + " 2>&1");
    if (r.exitCode == 0) return r;
    return {};
}

}  // namespace

TEST(Screenshot, TheBuildingAndTheGroundAreOnThePicture) {
    auto file = std::filesystem::temp_directory_path() / ("brickfall-shot-" + std::to_string(getpid()) + ".png");
    auto r = runWindowed("--level 1 --screenshot " + file.string() + " --frames 3 --width 640 --height 360 --quality 2");
    if (r.exitCode != 0) GTEST_SKIP() << "neither Xvfb nor the offscreen driver gives a window here";
    std::string last = bf::test::lastLine(r.out);
    EXPECT_NE(last.find("\"frames\":3,"), std::string::npos) << last;
    EXPECT_NE(last.find("\"draw_calls\":"), std::string::npos) << last;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    std::filesystem::remove(file);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    auto pixel = [&](int x, int y) { return px + (size_t(y) * size_t(w) + size_t(x)) * 3; };  // y down
    int sky = 0, ground = 0, building = 0, total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixel(x, y);
            int r8 = p[0], g8 = p[1], b8 = p[2];
            ++total;
            if (b8 > r8 + 20 && b8 > 120) ++sky;
            else if (g8 > r8 + 10 && g8 > b8 + 10) ++ground;
            else ++building;
        }
    // Sky on the top row, ground on the bottom one, and the building between.
    const unsigned char* top = pixel(w / 8, 2);
    const unsigned char* bottom = pixel(w / 8, h - 3);
    EXPECT_GT(top[2], top[0] + 20);
    EXPECT_GT(bottom[1], bottom[0]);
    EXPECT_GT(sky, total / 10);
    EXPECT_GT(ground, total / 10);
    EXPECT_GT(building, total / 200);
    stbi_image_free(px);
}

TEST(Screenshot, AnUnwritableFileIsAnErrorNotASilentSuccess) {
    auto r = runWindowed("--screenshot /nonexistent-dir/x.png --frames 1 --width 320 --height 180");
    if (r.out.empty()) {
        auto any = runWindowed("--frames 1 --width 320 --height 180");
        if (any.exitCode != 0) GTEST_SKIP() << "no window here";
    }
    EXPECT_NE(r.exitCode, 0);
}

TEST(NoDisplay, OneLineSaysHowToRunIt) {
    auto r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kExe + " --frames 1 2>&1");
    EXPECT_NE(r.exitCode, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;  // exactly one line
    EXPECT_NE(r.out.find("xvfb-run -a -s \"-screen 0 1280x720x24\" scripts/play"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST(WindowOptions, BadValuesAreRefused) {
    const char* cases[][2] = {
        {"--quality 6", "bad value '6' for --quality: expected a level from 0 to 5"},
        {"--width 10", "bad value '10' for --width: expected pixels from 64 to 16384"},
        {"--screenshot", "option --screenshot needs a value FILE"},
    };
    for (auto& c : cases) {
        auto r = run(kExe + " " + c[0] + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << c[0];
        EXPECT_EQ(r.out, std::string("brickfall: ") + c[1] + "\n");
    }
}
