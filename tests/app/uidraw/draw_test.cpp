/*
 * Checks the drawn interface without a window or GPU: scenes are laid out and drawn into ImGui
 * draw lists, which are then inspected as vertices or painted on the CPU into a picture whose
 * pixels are sampled. An ImGui context has to exist before fonts are prepared, and fonts have to
 * be prepared before text is measured or drawn. Interface points count y upwards from the bottom
 * left, while ImGui and the pictures count it downwards from the top. Two tests also leave PNG
 * files for a person to look at.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>

#include "app/uidraw/draw_interface.h"
#include "app/uidraw/fonts.h"
#include "app/uidraw/icons.h"
#include "app/uidraw/text_layout.h"
#include "engine/input/input.h"
#include "engine/text/localization.h"
#include "engine/text/translated_text.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"
#include "soft_raster.h"

using namespace bf;
using namespace bf::ui;
namespace ud = bf::uidraw;

namespace {

// One ImGui context for a test; nothing here needs a window or a GPU.
struct Imgui {
    Imgui() {
        ImGui::CreateContext();
        // Without a file name ImGui neither loads nor saves its settings, so no state passes from
        // one run to the next.
        ImGui::GetIO().IniFilename = nullptr;
    }
    ~Imgui() { ImGui::DestroyContext(); }

    // One frame of the interface; the picture starts as a dark 3D view.
    ud::test::Picture frame(Scene& scene, Vec2 size) {
        // This comes before NewFrame because ImGui locks the font atlas during a frame, and
        // preparing fonts may rebuild it.
        ud::prepareInterfaceFonts(scene, size);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(size.x, size.y);
        // ImGui needs a positive time step once a context has run its first frame, so it is set by
        // hand here.
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        // The background draw list belongs to no ImGui window, so the interface can be drawn
        // without opening one.
        ud::drawInterface(scene, ImGui::GetBackgroundDrawList(), size);
        ImGui::Render();
        // The pixel buffer starts empty; fill gives it its size and must run before paint writes
        // to it.
        ud::test::Picture pic{int(size.x), int(size.y), {}};
        pic.fill(40, 60, 80);
        ud::test::paint(*ImGui::GetDrawData(), pic);
        return pic;
    }
};

// Pictures to look at go to $BRICKFALL_PICTURE_DIR, else the temporary directory.
std::string picturePath(const char* name) {
    const char* dir = std::getenv("BRICKFALL_PICTURE_DIR");
    // A variable that is set but empty counts as unset.
    std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path() / "brickfall_uidraw";
    std::filesystem::create_directories(p);
    return (p / name).string();
}

struct Rgb {
    int r, g, b;
};
Rgb rgb(const ud::test::Picture& p, Vec2 uiPoint) {
    // Flips y, since picture rows run from the top: in a picture 720 high, interface y 8 reads row
    // 711. The point must lie inside the picture, as nothing here limits it.
    uint32_t v = p.at(int(uiPoint.x), p.height - 1 - int(uiPoint.y));
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}
bool near(Rgb a, Rgb b, int tolerance = 12) {
    // The tolerance holds for each channel separately, not for the sum of the differences.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The options panel as the game will show it, in Russian, with every kind of widget.
struct Demo {
    Scene scene;
    // This pointer and the ones below borrow objects that the scene owns, so they are valid only
    // as long as the scene keeps them.
    ScriptedInput* input;
    Panel* panel;
    Button* play;
    Dropdown* language;
    InputField* age;
    Demo() {
        input = &useScriptedInput(scene, {1280, 720});
        scene.setService(std::make_unique<EventSystem>());
        text::LocalizationSetup setup;
        setup.localeDirectory = BRICKFALL_LOCALE_DIR;
        setup.defaultLanguage = "Russian";
        auto& loc = scene.setService(std::make_unique<text::Localization>(setup));
        loc.setToken("CurrentLvl", "3");
        loc.setToken("MaxLvl", "12");

        GameObject& root = createCanvas(scene, "Canvas").gameObject();
        // Attaches a translation key to a text. This is why the texts below are created with empty
        // strings or placeholder words.
        auto phrase = [&](Text& t, const char* key) { t.gameObject().add<text::TranslatedText>(key); };
        panel = &createPanel(root, "OptionPanel", UiRect::anchored({0.5f, 0.5f}, {0, -40}, {1100, 860}));
        GameObject& p = panel->gameObject();
        Text& title = createText(p, "Title", UiRect::row(1, -30, 80, 40), "", 56);
        title.bold = true;
        phrase(title, "Options");
        ScrollView& sv = createScrollView(p, "Scroll", UiRect::stretch(40, 40, 40, 130), 1200);
        GameObject& c = *sv.content;
        Text& music = createText(c, "MusicLabel", UiRect::row(1, -20, 60, 20), "");
        music.align = TextAlign::Left;
        phrase(music, "Music");
        createSlider(c, "musicSlider", UiRect::row(1, -90, 60, 20), 0.0001f, 1, 0.12f);
        Toggle& fps = createToggle(c, "fpsToggle", UiRect::anchored({0, 1}, {20, -180}, {600, 70}), "", true);
        phrase(*fps.gameObject().findChild("Label")->get<Text>(), "FpsCounter");
        language = &createDropdown(c, "dropdownLanguage", UiRect::anchored({0, 1}, {20, -290}, {480, 80}),
                                   {loc.translate("Russian"), loc.translate("English")});
        age = &createInputField(c, "InputFieldAge", UiRect::anchored({1, 1}, {-20, -290}, {300, 80}));
        age->gameObject().add<text::TranslatedText>("AgePlaceholder");
        Text& level = createText(c, "Level", UiRect::row(1, -420, 60, 20), "");
        phrase(level, "LevelOfMax");
        Text& help = createText(c, "Help", UiRect::row(1, -500, 300, 20), "", 30);
        help.align = TextAlign::Left;
        help.vAlign = TextVAlign::Top;
        phrase(help, "HelpText");
        play = &createButton(root, "startBtn", UiRect::anchored({0, 0}, {40, 40}, {420, 110}), "Play", Icon::Play);
        phrase(*play->gameObject().findChild("Label")->get<Text>(), "Play");
        Icon row[] = {Icon::RotateLeft, Icon::RotateRight, Icon::TiltUp, Icon::TiltDown, Icon::ZoomIn,
                      Icon::ZoomOut, Icon::Rocket, Icon::Sphere, Icon::Lock, Icon::Settings};
        // The count must match the length of row. Buttons are 96 wide and step 110 to the left,
        // which leaves gaps of 14: the first has offset -40, the last -40 - 990 = -1030.
        for (int i = 0; i < 10; ++i) {
            Button& b = createButton(root, "cam", UiRect::anchored({1, 0}, {-40 - 110.0f * float(i), 40}, {96, 96}), "",
                                     row[i]);
            b.color = style::kIconButton;
            b.gameObject().findChild("Icon")->get<Image>()->sprite.color = style::kText;
        }
    }
};

}  // namespace

TEST(UiDraw, FontsAreBuiltAtEveryTextSizeWithCyrillic) {
    Imgui imgui;
    Scene scene;
    GameObject& root = createCanvas(scene, "Canvas").gameObject();
    createText(root, "Small", UiRect::stretch(), "Шар", 36);
    Text& big = createText(root, "Big", UiRect::stretch(), "Ракета", 60);
    big.bold = true;

    // At this scale the text sizes 36 and 60 become 24 and 40 pixels, the sizes asked for below.
    EXPECT_TRUE(ud::prepareInterfaceFonts(scene, {1280, 720}));  // scale 2/3
    // Nothing has changed since the first call, so the atlas must not be built again; a true here
    // would mean a rebuild on every frame.
    EXPECT_FALSE(ud::prepareInterfaceFonts(scene, {1280, 720}));
    ImFont* small = ud::fontFor({false, 24});
    ImFont* bold = ud::fontFor({true, 40});
    ASSERT_TRUE(small && bold);
    EXPECT_EQ(small->FontSize, 24);
    EXPECT_EQ(bold->FontSize, 40);
    // The sizes above hold with or without the typeface, but the glyphs do not. The skip also
    // leaves out the larger window below.
    if (!ud::haveTypeface()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The lookup without fallback returns null for a missing glyph; the ordinary one would return
    // a substitute and hide the gap.
    for (ImWchar c : {ImWchar(u'Ж'), ImWchar(u'ё'), ImWchar(u'«'), ImWchar(u'—'), ImWchar(u'№')})
        EXPECT_NE(small->FindGlyphNoFallback(c), nullptr) << int(c);

    // A bigger window rebuilds the atlas at the new sizes.
    EXPECT_TRUE(ud::prepareInterfaceFonts(scene, {3840, 2160}));
    // The scale is now 2, so 36 becomes 72 and 60 becomes 120. The fonts are looked up afresh
    // because pointers taken before a rebuild may no longer be valid.
    EXPECT_EQ(ud::fontFor({false, 72})->FontSize, 72);
    EXPECT_EQ(ud::fontFor({true, 120})->FontSize, 120);
}

TEST(UiDraw, LabelsShrinkToFitTheirControl) {
    Imgui imgui;
    Scene scene;
    // The scene has no texts; the call is here to make fonts available for measuring.
    ud::prepareInterfaceFonts(scene, {1920, 1080});
    ud::TextStyle s;
    s.px = 40;
    s.minPx = 10;
    s.wrap = false;
    s.autoSize = true;
    std::string label = "Политика конфиденциальности";
    ud::FontSize fitted = ud::fittedSize(label, s, 300, 60);
    EXPECT_LT(fitted.px, 40);
    EXPECT_GE(fitted.px, 10);
    EXPECT_LE(ud::breakLines(label, ud::measureFont(false), float(fitted.px), false, 300)[0].width, 300.5f);
    EXPECT_EQ(ud::fittedSize("OK", s, 300, 60).px, 40);  // short labels keep their size

    // Wrapped text breaks at spaces, never inside a word.
    auto lines = ud::breakLines("Ведите пальцем по экрану", ud::measureFont(false), 30, true, 200);
    // With a single line the loop below would prove nothing about breaking, so the test stops
    // here.
    ASSERT_GT(lines.size(), 1u);
    for (auto& l : lines) EXPECT_NE(l.text.back(), ' ');
}

TEST(UiDraw, EveryIconDrawsInsideItsSquare) {
    Imgui imgui;
    Scene scene;
    ud::prepareInterfaceFonts(scene, {400, 900});
    ImGui::GetIO().DisplaySize = ImVec2(400, 900);
    ImGui::GetIO().DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    for (size_t i = 0; i < kIconCount; ++i) {
        Icon icon = kIconNames[i].icon;
        if (icon == Icon::None) continue;
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        int before = dl->VtxBuffer.Size;
        // A size of 100 around the centre 200,200 gives a square from 150 to 250; the limits below
        // allow 2 pixels more on each side.
        ud::drawIcon(dl, icon, ImVec2(200, 200), 100, IM_COL32_WHITE);
        ASSERT_GT(dl->VtxBuffer.Size, before) << kIconNames[i].name;
        float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
        // Only vertices added since before belong to this icon, and their bounding box is what
        // gets checked.
        for (int v = before; v < dl->VtxBuffer.Size; ++v) {
            ImVec2 p = dl->VtxBuffer[v].pos;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Anti-aliasing fringes reach a pixel or two past the shape.
        EXPECT_GE(x0, 148) << kIconNames[i].name;
        EXPECT_GE(y0, 148) << kIconNames[i].name;
        EXPECT_LE(x1, 252) << kIconNames[i].name;
        EXPECT_LE(y1, 252) << kIconNames[i].name;
        EXPECT_GT((x1 - x0) * (y1 - y0), 900) << kIconNames[i].name;  // not a speck
        // Takes the icon out again: vertices, indices and the command's element count go back
        // together, so the measured icons do not show up in the sheet drawn later.
        dl->VtxBuffer.resize(before);
        dl->IdxBuffer.resize(dl->CmdBuffer.back().IdxOffset);
        dl->CmdBuffer.back().ElemCount = 0;
    }
    // A sheet of them all, to look at.
    ImDrawList* sheet = ImGui::GetBackgroundDrawList();
    // Entry 0 is left out, and i - 1 fills the cells from the first one, four to a row. Entry 6
    // gives 5 % 4 = 1 and 5 / 4 = 1, so its centre is 150,150. Icons of 80 in cells of 100 leave
    // gaps of 20.
    for (size_t i = 1; i < kIconCount; ++i)
        ud::drawIcon(sheet, kIconNames[i].icon, ImVec2(50 + 100 * float((i - 1) % 4), 50 + 100 * float((i - 1) / 4)), 80,
                     IM_COL32_WHITE);
    ImGui::Render();
    ud::test::Picture pic{400, 900, {}};
    pic.fill(40, 60, 80);
    ud::test::paint(*ImGui::GetDrawData(), pic);
    ud::test::writePng(pic, picturePath("icons.png"));
}

TEST(UiDraw, WidgetsAppearWhereTheirRectsAre) {
    Imgui imgui;
    Demo demo;
    demo.scene.frame(1.0f / 60);
    // The open list, the selected field and the typed number are there for the saved picture; the
    // checks below look at the button, the background, the panel and the title.
    demo.language->show();
    demo.scene.service<EventSystem>()->setSelected(demo.age);
    demo.age->insert("25");
    ud::test::Picture pic = imgui.frame(demo.scene, {1280, 720});
    ud::test::writePng(pic, picturePath("options.png"));

    // Uses the same size as the picture, so the rects can be used directly as interface pixels.
    const UiLayout layout = layoutUi(demo.scene, {1280, 720});
    Rect play = layout.find(demo.play->gameObject())->rect;
    // The face of the start button (above its lip, away from the icon and label).
    Rgb face = rgb(pic, {play.max.x - 12, play.max.y - 12});
    EXPECT_TRUE(near(face, {style::kButton.r, style::kButton.g, style::kButton.b}, 20))
        << face.r << " " << face.g << " " << face.b;
    // Outside the interface, the picture below shows through.
    EXPECT_TRUE(near(rgb(pic, {640, 8}), {40, 60, 80}, 2));
    // The panel's top-left corner, away from any widget: its colour over the picture.
    Rect panel = layout.find(demo.panel->gameObject())->rect;
    Rgb inside = rgb(pic, {panel.min.x + 30, panel.max.y - 20});
    // The expected colour is a blend: the panel lets some of the 40, 60, 80 behind it through.
    EXPECT_TRUE(near(inside, {25, 31, 42}, 6)) << inside.r << " " << inside.g << " " << inside.b;
    // Some light text pixels on the title row.
    int lit = 0;
    // Scans the band from 20 to 80 pixels below the panel's top. The panel's own red is about 25,
    // so a red above 200 can only come from something light drawn over it.
    for (float x = panel.min.x; x < panel.max.x; x += 1)
        for (float y = panel.max.y - 80; y < panel.max.y - 20; y += 1) lit += rgb(pic, {x, y}).r > 200;
    EXPECT_GT(lit, 200);
}
