/*
 * Starts xdg-open for http and https addresses without waiting for it. Each child's pid goes on a
 * list that the next openAddress call polls, so an opener that fails after starting is logged only
 * then, long after its own call returned true.
 */
#include "engine/platform/web_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace bf::platform {
namespace {

constexpr const char* kOpener = "xdg-open";

// Only web pages: a path or an option-like text would make the opener do something else.
bool isWebAddress(std::string_view a) {
    if (!a.starts_with("https://") && !a.starts_with("http://")) return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and being
    // refused as control characters.
    for (char c : a)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

std::vector<pid_t>& running() {
    static std::vector<pid_t> pids;
    return pids;
}

// Collects openers that have finished, so none lingers as a zombie.
void reapFinished() {
    auto& pids = running();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        // A result of 0 means the child is still running, so its pid stays listed for the next
        // call.
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            log::warning(std::string(kOpener) + " could not open the address (exit status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        return true;
    });
}

}  // namespace

std::string_view privacyPolicyAddress() { return BRICKFALL_PRIVACY_POLICY_URL; }

bool openAddress(std::string_view address) {
    reapFinished();
    if (!isWebAddress(address)) {
        log::warning("not a web address, not opened: " + std::string(address));
        return false;
    }
    // posix_spawnp needs writable, null-terminated strings, and a string_view promises neither,
    // hence the copies.
    std::string program = kOpener, arg(address);
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    // The error number is the return value, not errno.
    if (err != 0) {
        log::warning(std::string("cannot start ") + kOpener + ": " + std::strerror(err));
        return false;
    }
    running().push_back(pid);
    return true;
}

}  // namespace bf::platform
