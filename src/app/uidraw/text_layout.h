#pragma once
// Lines of a text widget: wrapped to its rect, shrunk to fit when it asks,
// aligned, and drawn with the font of exactly its pixel size.
#include <string_view>
#include <vector>

#include "app/uidraw/fonts.h"
#include "engine/ui/graphics.h"

struct ImDrawList;

namespace bf::uidraw {

struct TextStyle {
    float px = 0;  // wanted size in pixels
    float minPx = 0;
    bool bold = false;
    bool wrap = true;
    bool autoSize = false;
    ui::TextAlign align = ui::TextAlign::Center;
    ui::TextVAlign vAlign = ui::TextVAlign::Middle;
};

TextStyle styleOf(const ui::Text& t, float scale);

// The whole-pixel size the text is drawn at inside a box of this size.
FontSize fittedSize(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);

struct Line {
    std::string_view text;
    float width = 0;
};
std::vector<Line> breakLines(std::string_view text, ImFont* font, float px, bool wrap, float width);

// Box in ImGui coordinates (top-left origin, y down).
void drawText(ImDrawList* dl, std::string_view text, const TextStyle& style, float x0, float y0,
              float x1, float y1, unsigned color);

// Width of a single line of text at a size.
float textWidth(std::string_view text, FontSize size);

}  // namespace bf::uidraw
