/*
 * Breaks a string into lines, picks a pixel size for it and draws it in a box. drawText takes the
 * size from fittedSize, runs breakLines at that size and places each line by the style's
 * alignment. fittedSize tries sizes through the same breakLines, so measuring and drawing break
 * text by the same rules. Each Line is a view into the caller's string, which must outlive the
 * result.
 */
#include "app/uidraw/text_layout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bf::uidraw {

namespace {

// ImGui's Descent is negative, so subtracting it adds the part below the baseline. Ascent 18,
// Descent -6 and FontSize 20 give 48 at 40 px.
float lineHeight(ImFont* font, float px) { return px * (font->Ascent - font->Descent) / font->FontSize; }

// Trailing spaces would shift right-aligned and centred lines; '\r' is left over from CRLF text,
// which is split at '\n'.
std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

struct Block {
    float width = 0, height = 0;
};

Block measure(std::string_view text, ImFont* font, float px, bool wrap, float width) {
    auto lines = breakLines(text, font, px, wrap, width);
    Block b;
    for (auto& l : lines) b.width = std::max(b.width, l.width);
    b.height = lineHeight(font, px) * float(lines.size());
    return b;
}

}  // namespace

TextStyle styleOf(const ui::Text& t, float scale) {
    TextStyle s;
    s.px = t.fontSize * scale;
    s.minPx = t.minFontSize * scale;
    s.bold = t.bold;
    s.wrap = t.wrap;
    s.autoSize = t.autoSize;
    s.align = t.align;
    s.vAlign = t.vAlign;
    return s;
}

// Returns at least one line: empty text gives one empty line, and a final newline adds another.
std::vector<Line> breakLines(std::string_view text, ImFont* font, float px, bool wrap, float width) {
    std::vector<Line> out;
    // ImGui's wrap call takes a scale relative to FontSize, not a pixel size.
    float k = px / font->FontSize;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        const char* b = para.data();
        const char* e = b + para.size();
        do {
            const char* cut = e;
            if (wrap && width > 0) {
                cut = font->CalcWordWrapPositionA(k, b, e, width);
                // The loop below also steps over UTF-8 continuation bytes (10xxxxxx), so a forced
                // cut does not split a character.
                if (cut == b) cut = b + 1;  // a word wider than the box still moves on
                while (cut < e && (*cut & 0xC0) == 0x80) ++cut;
            }
            std::string_view line = trimEnd(std::string_view(b, size_t(cut - b)));
            float w = font->CalcTextSizeA(px, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
            out.push_back({line, w});
            // Spaces at the break are skipped, or the next line would start indented.
            b = cut;
            while (b < e && *b == ' ') ++b;
        } while (b < e);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

FontSize fittedSize(std::string_view text, const TextStyle& s, float boxWidth, float boxHeight) {
    float px = std::max(1.0f, std::round(s.px));
    if (s.autoSize && !text.empty()) {
        ImFont* f = measureFont(s.bold);
        // The minimum cannot exceed the wanted size: 20 px wanted with a minimum of 30 gives 20.
        float minPx = std::max(1.0f, std::min(px, std::round(s.minPx)));
        auto fits = [&](float p) {
            Block b = measure(text, f, p, s.wrap, boxWidth);
            return b.width <= boxWidth + 0.5f && b.height <= boxHeight + 0.5f;
        };
        if (!fits(px)) {
            // One line scales straight down; wrapped text steps down until it fits.
            if (!s.wrap) {
                Block b = measure(text, f, px, false, boxWidth);
                // The tighter side decides: 400 wide in a box of 300 gives 0.75, so 40 px becomes
                // 30. The floors of 1 avoid dividing by zero.
                float k = std::min(boxWidth / std::max(b.width, 1.0f), boxHeight / std::max(b.height, 1.0f));
                px = std::floor(px * k);
            }
            while (px > minPx && !fits(px)) px = std::floor(px * 0.95f);
            // A step can land under the minimum, so it is restored here; text at the minimum may
            // still overflow.
            px = std::max(px, minPx);
        }
    }
    return {s.bold, int(px)};
}

float textWidth(std::string_view text, FontSize size) {
    ImFont* f = fontFor(size);
    return f->CalcTextSizeA(float(size.px), FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

void drawText(ImDrawList* dl, std::string_view text, const TextStyle& s, float x0, float y0, float x1,
              float y1, unsigned color) {
    if (text.empty()) return;
    FontSize size = fittedSize(text, s, x1 - x0, y1 - y0);
    ImFont* font = fontFor(size);
    float px = float(size.px);
    auto lines = breakLines(text, font, px, s.wrap, x1 - x0);
    float lh = lineHeight(font, px);
    float total = lh * float(lines.size());
    float y = s.vAlign == ui::TextVAlign::Top      ? y0
              : s.vAlign == ui::TextVAlign::Bottom ? y1 - total
                                                   : (y0 + y1 - total) * 0.5f;
    for (auto& l : lines) {
        float x = s.align == ui::TextAlign::Left    ? x0
                  : s.align == ui::TextAlign::Right ? x1 - l.width
                                                    : (x0 + x1 - l.width) * 0.5f;
        // Whole pixels keep the glyphs sharp.
        dl->AddText(font, px, ImVec2(std::round(x), std::round(y)), color, l.text.data(),
                    l.text.data() + l.text.size());
        y += lh;
    }
}

}  // namespace bf::uidraw
