/*
 * Flips a bottom-up RGBA picture into top-down rows and writes it as a PNG with stb_image_write,
 * giving any failure back as text.
 */
#include "engine/render/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace bf::render {

std::string writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
        return "no picture to write";
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> topDown(stride * size_t(height));
    for (size_t y = 0; y < size_t(height); ++y)
        std::memcpy(&topDown[y * stride], &rgba[(size_t(height) - 1 - y) * stride], stride);
    // Cleared first, so the message gets a system reason only if this write set one, not a value
    // left by an earlier call.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), int(stride)))
        return "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return {};
}

}  // namespace bf::render
