#pragma once
// Whole-file reads with a size cap, so that a file of the wrong kind (a link to /dev/zero, a
// FIFO, a huge file in the place of a small one) costs nothing.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace bf::platform {

struct FileTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of a regular file. Throws std::system_error when it cannot be read (missing, a
// directory or device, no permission) and FileTooLarge, having read at most `maxBytes` + 1
// bytes, when it holds more than `maxBytes`.
std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// "64 MiB", "1 KiB", "300 bytes": a cap as errors state it.
std::string byteSizeText(std::size_t bytes);

}  // namespace bf::platform
