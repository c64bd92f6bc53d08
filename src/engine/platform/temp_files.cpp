/*
 * Puts the writing process's pid in each temporary's name and later uses it to tell abandoned
 * files from those in use. The sweep reads the pid back from the name, asks the kernel whether
 * that process exists, and deletes regular files whose owner is gone.
 */
#include "engine/platform/temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

namespace bf::platform {
namespace {

// The pid of ".<name>.<pid>.tmp", or 0 for any other name.
pid_t ownerOf(const std::string& name) {
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() < 7 || name[0] != '.' || !name.ends_with(kSuffix)) return 0;
    const std::string_view stem(name.data(), name.size() - kSuffix.size());
    // Searching from the end lets the name itself hold dots: ".settings.json.412.tmp" gives 412. A
    // dot at 0 means there is no name part, as in ".412.tmp".
    const auto dot = stem.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return 0;
    pid_t pid = 0;
    const char* first = stem.data() + dot + 1;
    const char* last = stem.data() + stem.size();
    auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end != last || first == last || pid <= 0) return 0;
    return pid;
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to someone else.
bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path temporaryFor(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    return dir / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
}

int removeStaleTemporaries(const std::filesystem::path& directory) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t pid = ownerOf(name);
        const bool stale = name == "settings.json.tmp" || (pid > 0 && !running(pid));
        if (!stale || !it->is_regular_file(ec)) continue;
        // Separate from ec, which ends the loop when set, so one file that cannot be removed does
        // not stop the sweep.
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

}  // namespace bf::platform
