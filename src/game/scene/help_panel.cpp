#include "game/scene/help_panel.h"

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

    auto& box = ui::createPanel(root, "Box", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {1240, 720}));
    auto& title = phraseText(box.gameObject(), "Title", UiRect::row(1, -40, 90, 60), "HelpTitle", 60);
    title.bold = true;
    auto& body = phraseText(box.gameObject(), "Text", UiRect::stretch(70, 60, 70, 150), "HelpText", 38);
    body.align = ui::TextAlign::Left;
    body.vAlign = ui::TextVAlign::Top;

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
