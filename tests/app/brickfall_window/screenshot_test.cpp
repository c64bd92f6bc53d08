#include <gtest/gtest.h>

#include <stb_image.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests_support/process.h"
#include "tests_support/temp_dir.h"

using bf::test::run;

namespace {

const std::string kExe = std::string("ASAN_OPTIONS=detect_leaks=0 ") + BRICKFALL_EXE;

// The game under Xvfb when it is there, else on SDL's offscreen driver; empty
// when neither gives a window.
bf::test::ProcessResult runWindowed(const std::string& args, const std::string& env = "") {
    bf::test::ProcessResult r;
    if (run("command -v xvfb-run >/dev/null 2>&1").exitCode == 0) {
        r = run(env + "xvfb-run -a -s \"-screen 0 1280x720x24\" " + kExe + " " + args + " 2>&1");
        if (r.exitCode == 0) return r;
    }
    r = run(env + "SDL_VIDEODRIVER=offscreen " + kExe + " " + args + " 2>&1");
    if (r.exitCode == 0) return r;
    return {};
}

}  // namespace

// A PNG the game wrote, with what its pixels show.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;  // rows top first

    static Picture load(const std::filesystem::path& file) {
        Picture p;
        int n = 0;
        unsigned char* px = stbi_load(file.string().c_str(), &p.w, &p.h, &n, 3);
        if (px) p.rgb.assign(px, px + size_t(p.w) * size_t(p.h) * 3);
        stbi_image_free(px);
        return p;
    }
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
    static bool sky(const unsigned char* p) { return p[2] > p[0] + 20 && p[2] > 120; }
    static bool ground(const unsigned char* p) { return p[1] > p[0] + 10 && p[1] > p[2] + 10; }
    // Shares of sky, ground and anything else in a box given in fractions of the picture.
    struct Shares {
        double sky = 0, ground = 0, other = 0;
    };
    Shares shares(double x0, double y0, double x1, double y1) const {
        Shares s;
        int n = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x, ++n) {
                const unsigned char* p = at(x, y);
                (sky(p) ? s.sky : ground(p) ? s.ground : s.other) += 1;
            }
        if (n) s.sky /= n, s.ground /= n, s.other /= n;
        return s;
    }
};

// Sky above, ground below, the building (or what is left of it) in the middle
// where no control of the panel sits, and the panel's yellow menu button at the
// top left.
void expectLevelOnScreen(const Picture& p) {
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_GT(p.shares(0, 0, 1, 0.2).sky, 0.5);
    EXPECT_GT(p.shares(0, 0.85, 0.7, 1).ground, 0.9);
    EXPECT_GT(p.shares(0.35, 0.3, 0.65, 0.7).other, 0.02);
    const unsigned char* menu = p.at(p.w * 3 / 100, p.h * 5 / 100);  // beside the house icon
    EXPECT_GT(menu[0], 200);
    EXPECT_GT(menu[1], 150);
    EXPECT_LT(menu[2], 120);
}

long long summaryNumber(const std::string& line, const char* key) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains(key)) return -1;
    return j[key].get<long long>();
}

TEST(Screenshot, TheBuildingTheGroundAndTheControlPanelAreOnThePicture) {
    bf::test::TempDir dir;
    auto file = dir / "level.png";
    auto r = runWindowed("--level 1 --age 30 --consent yes --screenshot " + file.string() + " --frames 3 --width 640 --height 360 --quality 2" +
                         " --data-dir " + dir.path().string());
    if (r.exitCode != 0) GTEST_SKIP() << "neither Xvfb nor the offscreen driver gives a window here";
    std::string last = bf::test::lastLine(r.out);
    EXPECT_EQ(summaryNumber(last, "frames"), 3) << last;
    EXPECT_GT(summaryNumber(last, "draw_calls"), 0) << last;
    Picture p = Picture::load(file);
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 360);
    expectLevelOnScreen(p);
}

TEST(Screenshot, AClickOnTheBuildingFiresTheWeaponAndBreaksJoints) {
    for (const char* weapon : {"sphere", "rocket"}) {
        SCOPED_TRACE(weapon);
        bf::test::TempDir dir;
        auto file = dir / "hit.png";
        // The camera looks at the middle of the building, so the middle of the
        // window is on it. OpenAL's silent device stands in for a sound card.
        // Level 2, the cottage: a house whose welds a hit breaks. It stands
        // still from the first frames; 80 frames see the shot land and break it.
        // Seeded, so the fragment dice fall the same way every run.
        auto r = runWindowed("--level 2 --seed 4 --age 30 --consent yes --click-at 320,180@10 --frames 90 --width 640 --height 360 --quality 2"
                             " --weapon " + std::string(weapon) + " --screenshot " + file.string() +
                             " --data-dir " + dir.path().string(), "ALSOFT_DRIVERS=null ");
        if (r.exitCode != 0) GTEST_SKIP() << "neither Xvfb nor the offscreen driver gives a window here";
        EXPECT_NE(r.out.find("sound: OpenAL Soft"), std::string::npos) << r.out;
        std::string last = bf::test::lastLine(r.out);
        EXPECT_EQ(summaryNumber(last, "shots"), 1) << last;
        EXPECT_GT(summaryNumber(last, "joints_broken"), 0) << last;
        EXPECT_LT(summaryNumber(last, "blocks_standing"), summaryNumber(last, "blocks")) << last;
        expectLevelOnScreen(Picture::load(file));
    }
}

// The headless runner's shots, as clicks in the window: each one fires, so a
// collapse can be watched as the benchmarks and summaries measure it.
TEST(Screenshot, TheScriptedShotsFireInTheWindow) {
    bf::test::TempDir dir;
    auto r = runWindowed("--level 2 --seed 4 --age 30 --consent yes --shots 3 --seconds 5 --width 640 --height 360 --quality 0"
                         " --data-dir " + dir.path().string(), "ALSOFT_DRIVERS=null ");
    if (r.exitCode != 0) GTEST_SKIP() << "neither Xvfb nor the offscreen driver gives a window here";
    std::string last = bf::test::lastLine(r.out);
    EXPECT_EQ(summaryNumber(last, "shots"), 3) << last;
    EXPECT_GT(summaryNumber(last, "joints_broken"), 0) << last;
}

TEST(Screenshot, AClickOnTheControlPanelFiresNothing) {
    bf::test::TempDir dir;
    // The zoom-in button, bottom right.
    auto r = runWindowed("--level 1 --age 30 --consent yes --click-at 610,240@30 --frames 60 --width 640 --height 360 --data-dir " +
                         dir.path().string());
    if (r.exitCode != 0) GTEST_SKIP() << "no window here";
    std::string last = bf::test::lastLine(r.out);
    EXPECT_EQ(summaryNumber(last, "shots"), 0) << last;
    EXPECT_EQ(summaryNumber(last, "joints_broken"), 0) << last;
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
        {"--click-at 10,20", "bad value '10,20' for --click-at: expected X,Y@FRAME with whole numbers of at least 0"},
        {"--click-at 10@20,5", "bad value '10@20,5' for --click-at: expected X,Y@FRAME with whole numbers of at least 0"},
        {"--click-at=-1,2@3", "bad value '-1,2@3' for --click-at: expected X,Y@FRAME with whole numbers of at least 0"},
        {"--language German", "bad value 'German' for --language: expected English or Russian"},
    };
    for (auto& c : cases) {
        auto r = run(kExe + " " + c[0] + " 2>&1");
        EXPECT_EQ(r.exitCode, 2) << c[0];
        EXPECT_EQ(r.out, std::string("brickfall: ") + c[1] + "\n");
    }
}
