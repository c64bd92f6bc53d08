#pragma once
// Whole-file access for the save store.
#include <filesystem>
#include <string>
#include <string_view>

namespace bf::savefiles {

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it over `path`, so
// a crash or a full disk never leaves a half-written file. Throws std::system_error; `path`
// then still holds its previous content.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

// Throws std::system_error when the file cannot be read (a directory, no permission).
std::string readFile(const std::filesystem::path& path);

}  // namespace bf::savefiles
