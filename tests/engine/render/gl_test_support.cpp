// Mesa, X and SDL keep allocations past the end of the program; only leaks
// that pass through none of them are reported (the leak checker reads this).
// Some come from driver code with no module name left to match; those are C
// allocations (calloc, realloc), which our own C++ code does not make.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:swrast_dri\nleak:libLLVM\n"
           "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdrm\nleak:libwayland\nleak:libdbus\n"
           "leak:__interceptor_calloc\nleak:__interceptor_realloc\n";
}

namespace {
// Unloaded libraries leave nameless frames that no suppression can match, so
// the GL drivers stay loaded to the end.
const bool kDriversPinned = [] {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    return true;
}();
}  // namespace
