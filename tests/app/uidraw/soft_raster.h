#pragma once
// Paints ImGui draw data into an RGBA picture on the CPU, so the drawing
// backend can be looked at and checked without a GPU or a window.
#include <cstdint>
#include <string>
#include <vector>

struct ImDrawData;

namespace bf::uidraw::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    uint32_t at(int x, int y) const;  // 0xRRGGBBAA
    void fill(uint8_t r, uint8_t g, uint8_t b);
};

// Uses the current ImGui context's font atlas as the only texture.
void paint(const ImDrawData& data, Picture& picture);
bool writePng(const Picture& picture, const std::string& path);

}  // namespace bf::uidraw::test
