/*
 * Resolves the content folder on each call, but works out the installed location from
 * /proc/self/exe only once per process, in a function-local static.
 */
#include "engine/platform/assets_dir.h"

#include <cstdlib>
#include <system_error>

namespace bf::platform {

std::filesystem::path installedAssetsFor(const std::filesystem::path& exe) {
    if (exe.empty()) return {};
    // The first parent_path drops the program name and the second its folder, so /usr/bin/game
    // leads to /usr/share/brickfall.
    std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "brickfall";
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / "levels.json", ec)) return dir;
    return {};
}

std::filesystem::path assetsDirectory() {
    if (const char* env = std::getenv("BRICKFALL_ASSETS_DIR"); env && *env) return env;
    static const std::filesystem::path installed = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path{} : installedAssetsFor(exe);
    }();
    if (!installed.empty()) return installed;
    return BRICKFALL_ASSETS_DIR;
}

}  // namespace bf::platform
