#pragma once
// Whole-file access for the save store.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/file_read.h"

namespace bf::savefiles {

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so
// a crash or a full disk never leaves a half-written file. Throws std::system_error; `path`
// then still holds its previous content.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

// A save file is a few KB; anything past this is not one, and is not read whole.
inline constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

using FileTooLarge = platform::FileTooLarge;

// Throws std::system_error when the file cannot be read (a directory, no permission) and
// FileTooLarge when it holds more than `maxBytes`.
std::string readFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);

}  // namespace bf::savefiles
