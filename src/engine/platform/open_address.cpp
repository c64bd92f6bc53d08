#include "engine/platform/open_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

extern char** environ;

namespace bf::platform {
namespace {

AddressOpener& opener() {
    static AddressOpener o;
    return o;
}

// Children that have not been waited for; collected on the next spawn so none lingers.
std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

void reapFinished() {
    std::erase_if(children(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    reapFinished();
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        log::warning("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    children().push_back(pid);
    return true;
}

bool openAddress(std::string_view address) {
    // Nothing the opener could read as one of its options.
    if (address.empty() || address.front() == '-') return false;
    if (opener()) return opener()(address);
    return spawnDetached({"xdg-open", std::string(address)});
}

AddressOpener setAddressOpener(AddressOpener o) { return std::exchange(opener(), std::move(o)); }

}  // namespace bf::platform
