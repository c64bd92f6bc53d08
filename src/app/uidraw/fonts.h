#pragma once
// The interface's fonts in the ImGui font atlas: DejaVu Sans, regular and bold,
// with Latin and Cyrillic glyphs, rasterised at exactly the pixel sizes the
// texts on screen use, so they stay crisp at any window size.
#include <set>
#include <utility>

struct ImFont;

namespace bf::uidraw {

struct FontSize {
    bool bold = false;
    int px = 0;
    auto operator<=>(const FontSize&) const = default;
};

// Measuring fonts: line breaking and shrink-to-fit use these at any size, so the
// sizes chosen before the atlas is built match the ones used for drawing.
ImFont* measureFont(bool bold);
// The font built at exactly this size, else the nearest built one of the style.
ImFont* fontFor(FontSize size);

// Makes the atlas hold every size in `needed` (and the fixed ones). Sizes kept
// from earlier frames stay until `reset` asks for a fresh atlas (the window
// scale changed). True when the atlas was rebuilt.
bool ensureFonts(const std::set<FontSize>& needed, bool reset);

// Whether the atlas holds the real typeface (false: the files are missing and
// ImGui's own font stands in, without Cyrillic).
bool haveTypeface();

}  // namespace bf::uidraw
