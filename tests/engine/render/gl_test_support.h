#pragma once
// For tests that need a GL context: a real X display when there is one (say
// under xvfb-run), else SDL's offscreen driver (EGL, no X server). Mesa leaks
// at exit, so these programs run without the leak checker.
#include <cstdlib>

extern "C" inline const char* __asan_default_options() { return "detect_leaks=0"; }

namespace bf::test {

inline void chooseVideoDriver() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace bf::test
