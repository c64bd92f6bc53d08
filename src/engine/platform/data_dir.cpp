/*
 * Works out the data directory afresh on each call, so a new override or environment value takes
 * effect at once. It only builds a path and does not create the directory. A variable set to an
 * empty string counts as unset.
 */
#include "engine/platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace bf::platform {
namespace {

std::filesystem::path& dataDirectoryOverride() {
    static std::filesystem::path path;
    return path;
}

const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::filesystem::path homeDirectory() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    // The user database covers a process started without HOME. The result is copied into a path at
    // once, as getpwuid's record may be overwritten by a later call.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    throw std::runtime_error("no home directory: set HOME, BRICKFALL_DATA_DIR or --data-dir");
}

}  // namespace

std::filesystem::path dataDirectory() {
    if (!dataDirectoryOverride().empty()) return dataDirectoryOverride();
    if (const char* dir = nonEmptyEnv("BRICKFALL_DATA_DIR")) return dir;
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "brickfall";
    return homeDirectory() / ".local" / "share" / "brickfall";
}

void setDataDirectoryOverride(std::filesystem::path directory) {
    dataDirectoryOverride() = std::move(directory);
}

}  // namespace bf::platform
