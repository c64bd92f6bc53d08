/*
 * Builds three hidden dialogs from one shared shape: the consent question and a result panel for
 * either answer. Their roots and buttons are handed to the UiController through its fields, and no
 * listeners are attached here. The controller in `main.ui` must therefore exist before the build
 * runs.
 */
#include "game/scene/consent_panels.h"

#include "game/interface/ui_controller.h"
#include "game/scene/interface_widgets.h"

namespace bf {
namespace {

using ui::UiRect;

// Above the 20 that the help panel and the HUD use for their canvases.
constexpr int kAboveTheScreens = 30;
constexpr Vec2 kQuestionBox{1240, 760};
constexpr Vec2 kResultBox{1100, 560};

// A canvas that dims and holds everything below, with a box for the texts and buttons.
GameObject& dialog(Scene& scene, const char* name, Vec2 size, const char* title, const char* body) {
    GameObject& root = ui::createCanvas(scene, name, kAboveTheScreens).gameObject();
    auto& shade = ui::createPanel(root, "Shade", UiRect::stretch());
    shade.color = {0, 0, 0, 150};
    // Square corners and no outline let the shade run evenly to the screen's edges.
    shade.cornerRadius = 0;
    shade.outlineWidth = 0;
    auto& panel = ui::createPanel(root, "Box", UiRect::anchored({0.5f, 0.5f}, {0, 0}, size));
    panel.color.a = 250;
    GameObject& box = panel.gameObject();
    auto& icon = ui::createImage(box, "Icon", UiRect::anchored({0.5f, 1}, {0, -40}, {110, 110}),
                                 {ui::Icon::Shield, ui::style::kButton});
    icon.raycastTarget = false;
    if (title) phraseText(box, "Title", UiRect::row(1, -160, 80, 60), title, 56).bold = true;
    // The top inset clears what lies above: the icon ends at 40 + 110 = 150, so 180 is enough
    // without a title; a title ends at 160 + 80 = 240, hence 260. The bottom inset of 200 clears
    // the buttons, which end at 70 + 120 = 190.
    auto& text = phraseText(box, "Text", UiRect::stretch(80, 200, 80, title ? 260 : 180), body, 38);
    text.vAlign = ui::TextVAlign::Top;
    root.setActive(false);  // opened by the controller
    return root;
}

// Relies on dialog() naming its panel "Box"; the result is dereferenced unchecked, so the two
// names must change together.
GameObject& boxOf(GameObject& root) { return *root.findChild("Box"); }

}  // namespace

void buildConsentPanels(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;

    GameObject& question =
        dialog(scene, "GDPRPanel", kQuestionBox, "ConsentTitle", "ConsentQuestion");
    GameObject& q = boxOf(question);
    // Centres at -270 and 270 with a width of 500 leave a gap of 40 between the two answers.
    ui.GDPRYesBtn =
        phraseButton(q, "GDPRYesBtn", UiRect::anchored({0.5f, 0}, {-270, 70}, {500, 120}),
                     "ConsentYes", ui::Icon::Check);
    auto& no = phraseButton(q, "GDPRNoBtn", UiRect::anchored({0.5f, 0}, {270, 70}, {500, 120}),
                            "ConsentNo");
    no.color = ui::style::kButtonSecondary;
    ui.GDPRNoBtn = no;
    auto& more = phraseButton(q, "GDPRLearnMoreBtn",
                              UiRect::anchored({1, 1}, {-30, -30}, {330, 80}), "ConsentLearnMore");
    more.color = ui::style::kIconButton;
    if (GameObject* label = more.gameObject().findChild("Label"))
        label->get<ui::Text>()->color = ui::style::kText;
    ui.GDPRLearnMoreBtn = more;
    ui.GDPRPanel = question;

    // The result panels pass no title, which leaves out the title text and moves the body up.
    GameObject& yes = dialog(scene, "GDPRYesPanel", kResultBox, nullptr, "ConsentYesResult");
    ui.GDPRCloseOneBtn = phraseButton(boxOf(yes), "GDPRCloseOneBtn",
                                      UiRect::anchored({0.5f, 0}, {0, 70}, {500, 120}), "Continue");
    ui.GDPRYesPanel = yes;

    GameObject& noPanel = dialog(scene, "GDPRNoPanel", kResultBox, nullptr, "ConsentNoResult");
    ui.GDPRCloseTwoBtn = phraseButton(boxOf(noPanel), "GDPRCloseTwoBtn",
                                      UiRect::anchored({0.5f, 0}, {0, 70}, {500, 120}), "Continue");
    ui.GDPRNoPanel = noPanel;
}

}  // namespace bf
