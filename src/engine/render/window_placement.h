#pragma once
// Where the window goes and how big it is, kept across starts; and the rule
// that brings a remembered placement back onto the screen it opens on.
#include <optional>

namespace bf::render {

struct WindowPlacement {
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;  // top-left corner on the desktop; centred when unset
    bool fullscreen = false;
};

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The smallest window the game lays out sensibly.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 200;

// A size larger than `usable` shrinks to it, one too small grows to the
// minimum, and a window partly off the area moves back inside it. A corner
// given on one axis only is dropped (the window is centred).
WindowPlacement fitToArea(WindowPlacement p, const ScreenArea& usable);

}  // namespace bf::render
