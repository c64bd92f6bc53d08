/*
 * Lays out the main menu on its own canvas: a title, a column of buttons down the left and a
 * version text at the lower right. The buttons, the version text and the root are handed to the
 * interface controller, so main.ui must be set before the call.
 */
#include "game/scene/main_menu.h"

#include "game/interface/ui_controller.h"
#include "game/scene/interface_widgets.h"

namespace bf {
namespace {

using ui::Icon;
using ui::UiRect;

constexpr float kLeftMargin = 110;
constexpr Vec2 kButtonSize{540, 124};
constexpr float kButtonGap = 34;
constexpr float kFirstButtonY = -330;  // from the top

}  // namespace

void buildMainMenu(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    GameObject& root = ui::createCanvas(scene, "MenuPanel").gameObject();

    auto& title = phraseText(root, "Title", UiRect::anchored({0, 1}, {kLeftMargin, -90}, {1100, 160}), "GameTitle", 112);
    title.bold = true;
    title.align = ui::TextAlign::Left;

    // The buttons keep to the left, so the bombardment behind the menu shows.
    auto at = [](int row) {
        // Rows step down by 158, a button's height plus the gap (124 + 34): row 0 sits at -330 and
        // row 3 at -804.
        return UiRect::anchored({0, 1}, {kLeftMargin, kFirstButtonY - float(row) * (kButtonSize.y + kButtonGap)},
                                kButtonSize);
    };
    ui.startBtn = phraseButton(root, "startBtn", at(0), "Play", Icon::Play);
    ui.optionBtn = phraseButton(root, "optionBtn", at(1), "Options", Icon::Settings);
    ui.helpBtn = phraseButton(root, "helpBtn", at(2), "Help", Icon::Help);
    ui.exitBtn = phraseButton(root, "exitBtn", at(3), "Exit", Icon::Exit);
    // The start button is left out, so it keeps its own colour and stands apart from the other
    // three.
    for (ui::Button* b : {ui.optionBtn.get(), ui.helpBtn.get(), ui.exitBtn.get()}) b->color = ui::style::kButtonSecondary;

    auto& version = ui::createText(root, "appVersionTMP", UiRect::anchored({1, 0}, {-40, 24}, {420, 56}), "", 28);
    version.align = ui::TextAlign::Right;
    version.color = ui::style::kTextMuted;
    ui.appVersionTMP = version;
    ui.MenuPanel = root;
}

}  // namespace bf
