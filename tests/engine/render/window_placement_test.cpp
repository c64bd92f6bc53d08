/*
 * Checks, on plain numbers and without opening a window, that fitToArea shrinks and shifts a
 * window placement until it lies within the usable screen area.
 */
#include "engine/render/window_placement.h"

#include <gtest/gtest.h>

using bf::render::fitToArea;
using bf::render::ScreenArea;
using bf::render::WindowPlacement;

namespace {

TEST(WindowPlacement, FitsTheUsableArea) {
    const ScreenArea screen{0, 30, 1920, 1050};  // a panel above
    struct Case {
        WindowPlacement in, out;
    };
    // The area spans x 0 to 1920 and y 30 to 1080. In the third case 1500 + 1280 passes the right
    // edge, so x becomes 1920 - 1280 = 640, and y becomes 1080 - 720 = 360. The last two show the
    // least size of 320 x 200 and that a lone x is dropped.
    const Case cases[] = {
        {{1280, 720, 100, 100, false}, {1280, 720, 100, 100, false}},  // fits: untouched
        {{5000, 4000, 10, 40, false}, {1920, 1050, 0, 30, false}},     // too big: the whole area
        {{1280, 720, 1500, 900, true}, {1280, 720, 640, 360, true}},   // hangs off: moved back
        {{1280, 720, -200, 0, false}, {1280, 720, 0, 30, false}},      // under the panel
        {{10, 10, std::nullopt, std::nullopt, false},
         {320, 200, std::nullopt, std::nullopt, false}},
        {{800, 600, 50, std::nullopt, false}, {800, 600, std::nullopt, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        WindowPlacement got = fitToArea(c.in, screen);
        EXPECT_EQ(got.width, c.out.width);
        EXPECT_EQ(got.height, c.out.height);
        EXPECT_EQ(got.x, c.out.x);
        EXPECT_EQ(got.y, c.out.y);
        EXPECT_EQ(got.fullscreen, c.out.fullscreen);
    }
}

TEST(WindowPlacement, NoKnownAreaLeavesItAlone) {
    WindowPlacement p{5000, 4000, -5, -5, false};
    // An empty area stands for an unknown screen, so even the negative position stays.
    WindowPlacement got = fitToArea(p, {});
    EXPECT_EQ(got.width, 5000);
    EXPECT_EQ(got.x, -5);
}

}  // namespace
