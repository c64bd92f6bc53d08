/*
 * Opens a file, checks what was opened, then reads to the end while enforcing the cap. The
 * descriptor is a plain int, so the error branches close it by hand before they throw.
 */
#include "engine/platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bf::platform {
namespace {

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(errno, "cannot open " + path.string());
    // Zeroed so that, if fstat fails, the S_ISDIR test below reads a defined mode and yields
    // false.
    struct stat st {};
    // The check is on the descriptor, not the path, so it describes the very file being read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool dir = S_ISDIR(st.st_mode);
        ::close(fd);
        if (dir) fail(EISDIR, "cannot read " + path.string());
        fail(EINVAL, "cannot read " + path.string() + ", not a regular file");
    }
    auto tooLarge = [&] {
        ::close(fd);
        throw FileTooLarge(path.string() + " is larger than " + byteSizeText(maxBytes) +
                           ", more than such a file can need");
    };
    if (std::size_t(st.st_size) > maxBytes) tooLarge();
    std::string out;
    out.reserve(std::size_t(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            fail(error, "cannot read " + path.string());
        }
        if (n == 0) break;
        out.append(buf, std::size_t(n));
        if (out.size() > maxBytes) tooLarge();  // it grew while read
    }
    ::close(fd);
    return out;
}

std::string byteSizeText(std::size_t bytes) {
    // A larger unit is used only when it divides evenly: 2097152 gives "2 MiB", while 1536 stays
    // "1536 bytes".
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace bf::platform
