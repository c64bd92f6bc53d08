/*
 * Maps a window placement to integer settings and back. Reading and writing share the key names,
 * so a renamed key loses what was stored under the old one.
 */
#include "app/brickfall/window_memory.h"

#include "engine/text/settings_file.h"

namespace bf::app {
namespace {
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kFullscreen = "windowFullscreen";
}  // namespace

render::WindowPlacement readWindowPlacement(const std::filesystem::path& settingsFile) {
    const text::SettingsFile file(settingsFile);
    render::WindowPlacement p;
    auto w = file.getInt(kWidth), h = file.getInt(kHeight);
    // The size counts only as a pair: a width of 800 without a height leaves both defaults.
    if (w && h && *w > 0 && *h > 0) {
        p.width = *w;
        p.height = *h;
    }
    auto x = file.getInt(kX), y = file.getInt(kY);
    // A corner may be zero or negative, on a second screen for instance, so only its presence is
    // checked.
    if (x && y) {
        p.x = *x;
        p.y = *y;
    }
    p.fullscreen = file.getInt(kFullscreen).value_or(0) != 0;
    return p;
}

bool writeWindowPlacement(const std::filesystem::path& settingsFile,
                          const render::WindowPlacement& p) {
    text::SettingsFile file(settingsFile);
    bool ok = file.set(kWidth, p.width) && file.set(kHeight, p.height) &&
              file.set(kFullscreen, p.fullscreen ? 1 : 0);
    if (ok && p.x && p.y) ok = file.set(kX, *p.x) && file.set(kY, *p.y);
    return ok;
}

}  // namespace bf::app
