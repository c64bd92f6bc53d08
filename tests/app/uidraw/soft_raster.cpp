/*
 * A small CPU rasteriser that turns ImGui draw data into an RGBA picture. paint walks the draw
 * commands and passes each triangle to a routine that clips it, decides which pixels it covers,
 * samples the font atlas and blends the result over what is already there. Drawing order therefore
 * matters, and the picture must have been filled first so that its buffer has the right size.
 */
#include "soft_raster.h"

#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bf::uidraw::test {

uint32_t Picture::at(int x, int y) const {
    // Row 0 is the top. The coordinates are not checked, so they must lie inside a filled picture.
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Picture::fill(uint8_t r, uint8_t g, uint8_t b) {
    // Sizes the buffer from width and height and makes every pixel opaque; the loop then sets only
    // the colours.
    rgba.assign(size_t(width) * size_t(height) * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
    }
}

namespace {

struct Texture {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    float sample(float u, float v, int ch) const {
        // Bilinear, as the GPU samples the atlas.
        float x = u * float(w) - 0.5f, y = v * float(h) - 0.5f;
        // Uses floor because a cast would round -0.5 to 0: at u = 0, x is -0.5, which needs texel
        // -1 and a fraction of 0.5. The clamp below then repeats the border texel.
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        auto px = [&](int xi, int yi) {
            xi = std::clamp(xi, 0, w - 1);
            yi = std::clamp(yi, 0, h - 1);
            return float(pixels[(size_t(yi) * size_t(w) + size_t(xi)) * 4 + size_t(ch)]);
        };
        float a = px(x0, y0) + (px(x0 + 1, y0) - px(x0, y0)) * fx;
        float b = px(x0, y0 + 1) + (px(x0 + 1, y0 + 1) - px(x0, y0 + 1)) * fx;
        return (a + (b - a) * fy) / 255.0f;
    }
};

// Edge function of p against the edge a->b; zero on the edge.
float edge(ImVec2 a, ImVec2 b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// Pixels on an edge shared by two triangles belong to one of them only
// (the top-left rule), so touching triangles never blend a pixel twice.
bool owns(float e, ImVec2 a, ImVec2 b) {
    // A shared edge runs in opposite directions in its two triangles, so the tie-break below
    // accepts it for exactly one of them.
    if (e != 0) return e > 0;
    float dy = b.y - a.y, dx = b.x - a.x;
    return dy > 0 || (dy == 0 && dx < 0);
}

void triangle(ImDrawVert a, ImDrawVert b, ImDrawVert c, const ImVec4& clip, const Texture& tex, Picture& pic) {
    float area = edge(a.pos, b.pos, c.pos.x, c.pos.y);
    // A triangle without area covers nothing, and the weights below divide by the area.
    if (std::fabs(area) < 1e-8f) return;
    if (area < 0) {
        // Swapping whole vertices makes the winding positive while position, colour and texture
        // point stay together.
        std::swap(b, c);
        area = -area;
    }
    // The bounds are the triangle's box cut to the clip rectangle and the picture, with x1 and y1
    // exclusive, so the writes below stay inside the buffer.
    int x0 = std::max(int(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))), std::max(0, int(clip.x)));
    int x1 = std::min(int(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))), std::min(pic.width, int(clip.z)));
    int y0 = std::max(int(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))), std::max(0, int(clip.y)));
    int y1 = std::min(int(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))), std::min(pic.height, int(clip.w)));
    auto unpack = [](ImU32 col, int ch) { return float((col >> (8 * ch)) & 0xFF) / 255.0f; };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float e0 = edge(b.pos, c.pos, px, py), e1 = edge(c.pos, a.pos, px, py), e2 = edge(a.pos, b.pos, px, py);
            if (!owns(e0, b.pos, c.pos) || !owns(e1, c.pos, a.pos) || !owns(e2, a.pos, b.pos)) continue;
            // Each weight comes from the edge opposite its vertex, and the three add up to 1.
            float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
            float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2;
            float v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
            float src[4];
            for (int ch = 0; ch < 4; ++ch)
                src[ch] = (unpack(a.col, ch) * w0 + unpack(b.col, ch) * w1 + unpack(c.col, ch) * w2) *
                          tex.sample(u, v, ch);
            uint8_t* d = &pic.rgba[(size_t(y) * size_t(pic.width) + size_t(x)) * 4];
            // Blends by source alpha and leaves the stored alpha at 255. White at alpha 0.5 over
            // 40 gives 127.5 + 20 = 147.5, stored as 147.
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = uint8_t(std::clamp(src[ch] * 255 * src[3] + float(d[ch]) * (1 - src[3]), 0.0f, 255.0f));
        }
}

}  // namespace

void paint(const ImDrawData& data, Picture& pic) {
    Texture tex;
    int bpp = 0;
    // The atlas owns these pixels, so they are not freed here. All commands are sampled from this
    // one texture.
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&tex.pixels, &tex.w, &tex.h, &bpp);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                // Indices are relative to the command's own vertex offset, so both offsets have to
                // be applied.
                const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset + i;
                const ImDrawVert* v = list->VtxBuffer.Data + cmd.VtxOffset;
                triangle(v[idx[0]], v[idx[1]], v[idx[2]], cmd.ClipRect, tex, pic);
            }
        }
    }
}

bool writePng(const Picture& pic, const std::string& path) {
    // The last argument is the length of a row in bytes, four for each pixel. The result is false
    // when the file cannot be written.
    return stbi_write_png(path.c_str(), pic.width, pic.height, 4, pic.rgba.data(), pic.width * 4) != 0;
}

}  // namespace bf::uidraw::test
