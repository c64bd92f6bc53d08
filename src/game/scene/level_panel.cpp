#include "game/scene/level_panel.h"

#include "engine/text/localization.h"
#include "game/interface/ui_controller.h"
#include "game/scene/interface_widgets.h"

namespace bf {

using ui::Icon;
using ui::UiRect;

void buildLevelPanel(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    GameObject& root = ui::createCanvas(scene, "LvlPanel").gameObject();
    root.setActive(false);  // shown by the controller

    ui.MenulvlPanelBtn = iconButton(root, "MenulvlPanelBtn", UiRect::anchored({0, 1}, {36, -36}, {120, 120}), Icon::Home);

    // Below the top edge, where the banner shows.
    auto& info = ui::createPanel(root, "LevelInfo", UiRect::anchored({0.5f, 1}, {0, -150}, {980, 250}));
    GameObject& box = info.gameObject();
    auto& heading = phraseText(box, "SelectLevel", UiRect::row(1, -10, 50, 30), "SelectLevel", 32);
    heading.color = ui::style::kTextMuted;
    auto& number = phraseText(box, "LevelOfMax", UiRect::row(1, -56, 76, 30), "LevelOfMax", 58);
    number.bold = true;
    // The level's name under its number; each preview puts its own phrase in.
    auto& name = phraseText(box, "LevelName", UiRect::row(1, -132, 56, 30), "SelectLevel", 44);
    name.gameObject().setActive(false);
    main.levelName = name.gameObject();
    phraseText(box, "BlocksCount", UiRect::row(0, 14, 48, 30), "BlocksCount", 32);

    ui.selectLeftLvlBtn = iconButton(root, "selectLeftLvlBtn", UiRect::anchored({0, 0.5f}, {70, 0}, {160, 160}), Icon::ArrowLeft);
    ui.selectRightLvlBtn = iconButton(root, "selectRightLvlBtn", UiRect::anchored({1, 0.5f}, {-70, 0}, {160, 160}), Icon::ArrowRight);

    ui.startlvlPanelBtn = phraseButton(root, "startlvlPanelBtn", UiRect::anchored({0.5f, 0}, {0, 70}, {500, 136}), "Start", Icon::Play);

    // Drawn over the start control and larger than it, so a locked level cannot be started.
    auto& lock = ui::createPanel(root, "StartLvlBlockPanel", UiRect::anchored({0.5f, 0}, {0, 44}, {820, 226}));
    lock.color.a = 255;  // nothing of the start control shows through
    GameObject& lockBox = lock.gameObject();
    auto& lockIcon = ui::createImage(lockBox, "LockIcon", UiRect::anchored({0, 1}, {44, -16}, {68, 68}),
                                     {Icon::Lock, ui::style::kText});
    lockIcon.raycastTarget = false;
    auto& locked = phraseText(lockBox, "LevelLocked", UiRect::row(1, -16, 68, 40), "LevelLocked", 40);
    locked.bold = true;
    ui.UnlockLvlBtn = phraseButton(lockBox, "UnlockLvlBtn", UiRect::anchored({0.5f, 0}, {0, 22}, {720, 112}), "UnlockLevel", Icon::Video);
    ui.UnlockLvlBtn->gameObject().setActive(false);  // until a video is ready to watch
    ui.StartLvlBlockPanel = lockBox;

    // A level whose model cannot be loaded: over the start control and the lock, so it can be
    // neither started nor unlocked; the other levels play.
    auto& gone = ui::createPanel(root, "levelUnavailablePanel", UiRect::anchored({0.5f, 0}, {0, 40}, {840, 234}));
    gone.color.a = 255;
    GameObject& goneBox = gone.gameObject();
    auto& goneText = phraseText(goneBox, "LevelUnavailable", UiRect::row(1, -30, 68, 40), "LevelUnavailable", 40);
    goneText.bold = true;
    phraseText(goneBox, "LevelUnavailableHint", UiRect::row(0, 40, 60, 40), "LevelUnavailableHint", 32);
    goneBox.setActive(false);
    ui.levelUnavailablePanel = goneBox;

    // The panel shows before the controller fills the tokens in for the level shown.
    if (auto* loc = scene.service<text::Localization>())
        for (const std::string* token : {&ui.CurrentLvl, &ui.MaxLvl, &ui.BlocksCountValue}) loc->setToken(*token, "");
    ui.LvlPanel = root;
}

}  // namespace bf
