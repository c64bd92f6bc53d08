#pragma once
// PNG files of what the renderer drew.
#include <cstdint>
#include <string>
#include <vector>

namespace bf::render {

// `rgba` has bottom-up rows (as GL reads them); the file is top-down. Empty on
// success, else why the file could not be written.
std::string writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace bf::render
