/*
 * Builds the panel on a canvas of its own: a shade across the screen, then a centred box with the
 * title, text, age field and two buttons. The click source and the AgeController sit on the root,
 * wired to each other and to the interface controller. main.ui must exist before the call, as it
 * supplies the click sound and receives the finished root as AgePanel.
 */
#include "game/scene/age_gate_panel.h"

#include "engine/audio/audio_source.h"
#include "engine/text/translated_text.h"
#include "game/consent/age_controller.h"
#include "game/interface/ui_controller.h"
#include "game/scene/interface_widgets.h"

namespace bf {

using ui::UiRect;

void buildAgeGatePanel(Scene& scene, MainScene& main) {
    constexpr int kAboveTheConsentPanels = 40;
    UiController& ui = *main.ui;
    GameObject& root = ui::createCanvas(scene, "AgePanel", kAboveTheConsentPanels).gameObject();
    auto& shade = ui::createPanel(root, "Shade", UiRect::stretch());
    // Alpha 150 only dims the screen behind, while the box at 250 is nearly solid.
    shade.color = {0, 0, 0, 150};
    shade.cornerRadius = 0;
    shade.outlineWidth = 0;

    auto& panel = ui::createPanel(root, "Box", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {1100, 780}));
    panel.color.a = 250;
    GameObject& box = panel.gameObject();
    phraseText(box, "Title", UiRect::row(1, -50, 90, 60), "AgeTitle", 60).bold = true;
    auto& text = phraseText(box, "Text", UiRect::row(1, -160, 130, 80), "AgeText", 38);
    text.color = ui::style::kTextMuted;

    auto& field = ui::createInputField(box, "InputFieldAge",
                                       UiRect::anchored({0.5f, 0.5f}, {0, -10}, {460, 120}));
    // The placeholder's phrase is translated by a component on the field's own object.
    field.gameObject().add<text::TranslatedText>("AgePlaceholder");
    field.keyboardType = ui::KeyboardType::NumberPad;
    field.fontSize = 56;

    // Both buttons are placed from the middle of the box's bottom edge. This one is 130 units
    // higher than the privacy button, more than either is tall, so they don't overlap.
    auto& accept =
        phraseButton(box, "AgeAcceptBtn", UiRect::anchored({0.5f, 0}, {0, 170}, {460, 120}),
                     "Accept", ui::Icon::Check);
    // The gate finds the accept button's label by this name.
    if (GameObject* label = accept.gameObject().findChild("Label"))
        label->name = "AgeAcceptBtnText";

    auto& privacy =
        phraseButton(box, "PrivacyPolicyBtn", UiRect::anchored({0.5f, 0}, {0, 40}, {520, 84}),
                     "PrivacyPolicy", ui::Icon::Shield);
    privacy.color = ui::style::kButtonSecondary;

    auto& clicks = root.add<AudioSource>();
    clicks.outputGroup = "SFX";
    clicks.ignoreTimeScale = true;  // it clicks while the game stands still
    auto& gate = root.add<AgeController>();
    gate.audioSourceLink = clicks;
    gate.okClick = ui.okClick;
    gate.uiControllerScript = ui;

    root.setActive(false);  // shown by the controller
    ui.AgePanel = root;
}

}  // namespace bf
