#include "app/uidraw/fonts.h"

#include <imgui.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace bf::uidraw {

namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kDefaultPx = 18;  // ImGui's own windows (the frame-time overlay)
constexpr int kMeasurePx = 32;
constexpr size_t kMaxSizes = 24;  // beyond this the atlas starts afresh

// Latin-1, Russian Cyrillic, dashes and quotes, the numero sign, arrows, infinity.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0x2010, 0x2027, 0x2030, 0x203A,
                                0x2116, 0x2116, 0x2190, 0x2193, 0x221E, 0x221E, 0};

struct State {
    std::vector<unsigned char> regular, bold;
    bool loaded = false;
    std::set<FontSize> built;
    std::map<FontSize, ImFont*> fonts;
    ImFont* first = nullptr;
};

State& state() {
    static State s;
    return s;
}

std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void loadFiles(State& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.regular = readFile(kRegularFile);
    s.bold = readFile(kBoldFile);
    if (s.regular.empty()) log::error(std::string("uidraw: cannot read ") + kRegularFile);
    if (s.bold.empty()) s.bold = s.regular;
}

ImFont* add(State& s, FontSize size) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    auto& data = size.bold ? s.bold : s.regular;
    if (data.empty()) {
        ImFontConfig c;
        c.SizePixels = float(size.px);
        return atlas->AddFontDefault(&c);
    }
    ImFontConfig c;
    c.FontDataOwnedByAtlas = false;  // one copy of each file serves every size
    c.OversampleH = size.px < 48 ? 2 : 1;
    c.OversampleV = 1;
    c.PixelSnapH = true;
    return atlas->AddFontFromMemoryTTF(data.data(), int(data.size()), float(size.px), &c, kGlyphRanges);
}

void rebuild(State& s, const std::set<FontSize>& sizes) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    s.fonts.clear();
    // The first font is ImGui's default.
    std::vector<FontSize> order{{false, kDefaultPx}, {false, kMeasurePx}, {true, kMeasurePx}};
    for (auto& f : sizes) order.push_back(f);
    for (auto& f : order)
        if (!s.fonts.count(f)) s.fonts[f] = add(s, f);
    atlas->Build();
    s.built = sizes;
    s.first = atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
}

// Forgets the fonts when the atlas no longer holds them (a new ImGui context,
// or someone else rebuilt it).
void bind(State& s) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    bool ours = !s.fonts.empty() && atlas->IsBuilt() && size_t(atlas->Fonts.Size) == s.fonts.size() &&
                atlas->Fonts[0] == s.first;
    if (ours) return;
    s.fonts.clear();
    s.built.clear();
    s.first = nullptr;
}

}  // namespace

bool ensureFonts(const std::set<FontSize>& needed, bool reset) {
    State& s = state();
    bind(s);
    loadFiles(s);
    bool missing = s.fonts.empty();
    std::set<FontSize> want = reset ? std::set<FontSize>() : s.built;
    for (auto& f : needed)
        if (!want.count(f)) {
            want.insert(f);
            missing = true;
        }
    if (reset && want != s.built) missing = true;
    if (!missing) return false;
    if (want.size() > kMaxSizes) want = needed;
    rebuild(s, want);
    return true;
}

// Drawing never builds the atlas (that must happen before the ImGui frame):
// without our fonts the current default font stands in.
ImFont* measureFont(bool bold) {
    State& s = state();
    bind(s);
    auto it = s.fonts.find({bold, kMeasurePx});
    return it != s.fonts.end() ? it->second : ImGui::GetFont();
}

ImFont* fontFor(FontSize size) {
    State& s = state();
    bind(s);
    if (s.fonts.empty()) return ImGui::GetFont();
    if (auto it = s.fonts.find(size); it != s.fonts.end()) return it->second;
    // Not built (a text that appeared after the atlas): the nearest larger size
    // of the style draws it a little soft until the next frame's rebuild.
    ImFont* best = nullptr;
    int bestPx = 0;
    for (auto& [f, font] : s.fonts) {
        if (f.bold != size.bold) continue;
        bool better = !best || (f.px >= size.px && (bestPx < size.px || f.px < bestPx)) ||
                      (f.px < size.px && bestPx < size.px && f.px > bestPx);
        if (better) {
            best = font;
            bestPx = f.px;
        }
    }
    return best ? best : s.fonts.begin()->second;
}

bool haveTypeface() {
    State& s = state();
    loadFiles(s);
    return !s.regular.empty();
}

}  // namespace bf::uidraw
