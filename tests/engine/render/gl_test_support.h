#pragma once
// For tests that need a GL context: a real X display when there is one (say
// under xvfb-run), else SDL's offscreen driver (EGL, no X server). Mesa leaks
// at exit: these programs link gl_test_support.cpp, which keeps it out of the
// leak reports.
#include <cstdlib>

namespace bf::test {

inline void chooseVideoDriver() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace bf::test
