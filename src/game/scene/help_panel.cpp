#include "game/scene/help_panel.h"

#include <tuple>

#include "game/interface/ui_controller.h"
#include "game/scene/interface_widgets.h"

namespace bf {

using ui::UiRect;

void buildHelpPanel(Scene& scene, MainScene& main) {
    constexpr int kAboveTheScreens = 20;
    GameObject& root = ui::createCanvas(scene, "HelpDestrLvlPanel", kAboveTheScreens).gameObject();
    root.setActive(false);  // shown by the controller
    // Dims and holds everything below, so a press beside the panel reaches nothing.
    auto& shade = ui::createPanel(root, "Shade", UiRect::stretch());
    shade.color = {0, 0, 0, 110};
    shade.cornerRadius = 0;
    shade.outlineWidth = 0;

    auto& box = ui::createPanel(root, "Box", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {1400, 860}));
    box.color.a = 250;  // the screen below must not show through the text
    auto& title = phraseText(box.gameObject(), "Title", UiRect::row(1, -40, 90, 60), "HelpTitle", 60);
    title.bold = true;
    auto& body = phraseText(box.gameObject(), "Text", UiRect::stretch(70, 440, 70, 150), "HelpText", 36);
    body.align = ui::TextAlign::Left;
    body.vAlign = ui::TextVAlign::Top;
    // The keyboard and the gamepad, in two columns.
    for (auto [name, key, left, right] : {std::tuple{"Keys", "HelpKeys", 70.0f, 730.0f},
                                          std::tuple{"Gamepad", "HelpGamepad", 730.0f, 70.0f}}) {
        auto& t = phraseText(box.gameObject(), name, UiRect::stretch(left, 40, right, 440), key, 30);
        t.align = ui::TextAlign::Left;
        t.vAlign = ui::TextVAlign::Top;
    }

    // Bound in the scene: the close control toggles the panel like the help button.
    auto& close = iconButton(box.gameObject(), "CloseHelp", UiRect::anchored({1, 1}, {-24, -24}, {96, 96}),
                             ui::Icon::Close);
    Ref<UiController> uiRef(*main.ui);
    close.onClick.addListener([uiRef] {
        if (UiController* u = uiRef.get()) u->OpenHelpDestrLvl();
    });

    main.ui->HelpDestrLvlPanel = root;
}

}  // namespace bf
