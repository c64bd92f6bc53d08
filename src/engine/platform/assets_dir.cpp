#include "engine/platform/assets_dir.h"

#include <cstdlib>

namespace bf::platform {

std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("BRICKFALL_ASSETS_DIR"); env && *env) return env;
    return BRICKFALL_ASSETS_DIR;
}

}  // namespace bf::platform
