#include "game/scene/save_problem_panel.h"

#include "engine/ui/build.h"
#include "game/interface/save_problem_line.h"
#include "game/scene/interface_widgets.h"

namespace bf {

void buildSaveProblemPanel(Scene& scene) {
    // Above every screen and panel, the age gate included, so the player sees it wherever they
    // are; only a playing ad covers it. It says something and never takes a tap.
    constexpr int kAboveEveryPanel = 100;
    GameObject& root = ui::createCanvas(scene, "SaveProblem", kAboveEveryPanel).gameObject();
    // Thin, at the top edge between the corner buttons, above the weapon box.
    auto& strip = ui::createPanel(root, "SaveProblemLine", ui::UiRect::anchored({0.5f, 1}, {0, -2}, {1180, 36}));
    strip.color = {150, 36, 30, 235};
    strip.raycastTarget = false;
    // Hidden before its text exists, which then waits for the file's name until it is shown.
    strip.gameObject().setActive(false);
    auto& text = phraseText(strip.gameObject(), "SaveFailed", ui::UiRect::row(0.5f, 0, 36, 12), "SaveFailed", 24);
    text.autoSize = true;  // a long path still fits
    root.add<SaveProblemLine>().line = strip.gameObject();
}

}  // namespace bf
