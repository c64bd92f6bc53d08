/*
 * Replaces a file in one step: the bytes go to a temporary file, which is synced, closed and only
 * then renamed over the target. A failure on the way there removes the temporary file and throws.
 * readFile passes its size limit on to the platform reader.
 */
#include "game/state/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/file_read.h"
#include "engine/platform/temp_files.h"

namespace bf::savefiles {
namespace {

[[noreturn]] void fail(int error, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

}  // namespace

void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path dir = path.parent_path();
    // A bare file name has no parent; "." lets the directory be opened for the last sync.
    if (dir.empty()) dir = ".";
    const std::filesystem::path temp = platform::temporaryFor(path);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno, "cannot write", path);
    auto abandon = [&](const std::string& what) {
        // Kept first, since close and unlink may change errno.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        fail(error, what, path);
    };

    // The new file keeps the permissions the old one had.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon("cannot write");
        done += size_t(n);
    }
    // Comes before the rename, or a power cut could leave the name on data that never reached the
    // disk.
    if (::fsync(fd) != 0) abandon("cannot sync");
    const int closed = ::close(fd);
    // Marks it closed, so abandon does not close the same number again.
    fd = -1;
    if (closed != 0) abandon("cannot write");
    if (::rename(temp.c_str(), path.c_str()) != 0) abandon("cannot replace");

    // Makes the rename itself survive a power cut.
    if (int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

std::string readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return platform::readWholeFile(path, maxBytes);
}

}  // namespace bf::savefiles
