/*
 * Builds the settings window as a hidden canvas and hands its controls to the UiController as
 * Refs. The rows sit in a scroll view, placed by index through rowTop. Sliders and dropdowns also
 * get a listener that calls one of the controller's Change methods, while buttons are only stored,
 * with no click handler attached here. main.ui must be set before the call, since it is
 * dereferenced at once.
 */
#include "game/scene/options_panel.h"

#include "game/interface/ui_controller.h"
#include "game/scene/settings_rows.h"

namespace bf {
namespace {

using ui::UiRect;

// 0 would send minus infinity to the mixer; 0.0001 is -80 dB, silence.
constexpr rows::Range kVolume{0.0001f, 1, 0};
constexpr rows::Range kShare{0, 100, 1};

constexpr Vec2 kWindow{1240, 960};
constexpr float kScrollTop = rows::kWindowTitle;
// Rows 0 to 13 are used below. The count only sets the height of the scrolled content, so a row
// added past the last needs it raised or it falls outside.
constexpr int kRows = 14;

float rowTop(int row) { return 20 + float(row) * rows::kPitch; }

// The listener keeps a Ref and looks the controller up at each change, so op is skipped when the
// controller is gone. The slider's new value is not passed on.
template <class F>
void onChange(ui::Slider& s, UiController& ui, F op) {
    Ref<UiController> ref(ui);
    s.onValueChanged.addListener([ref, op](float) {
        if (UiController* u = ref.get()) op(*u);
    });
}
template <class F>
void onChange(ui::Dropdown& d, UiController& ui, F op) {
    Ref<UiController> ref(ui);
    d.onValueChanged.addListener([ref, op](int) {
        if (UiController* u = ref.get()) op(*u);
    });
}

}  // namespace

void buildOptionsPanel(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    const GameData defaults;
    GameObject& root = ui::createCanvas(scene, "OptionPanel", 10).gameObject();
    root.setActive(false);  // built hidden; the menu comes first
    GameObject& w =
        rows::window(root, kWindow, "Options", "closeOptionsPanelBtn", ui.closeOptionsPanelBtn);

    // The content is 20 + 14 * 116 + 20 = 1664 high, more than the whole 960 window, hence the
    // scrolling.
    auto& scroll = ui::createScrollView(w, "scrollRectOptions",
                                        UiRect::stretch(0, 30, 0, kScrollTop), rowTop(kRows) + 20);
    ui.scrollRectOptions = scroll;
    GameObject& c = *scroll.content;

    rows::label(c, "Sound", rowTop(0));
    ui.soundOn = {ui::Icon::SoundOn, ui::style::kLabelDark};
    ui.soundOff = {ui::Icon::SoundOff, ui::style::kLabelDark};
    // 440 is the left edge of the control column in settings_rows.cpp (40 + 380 + 20), whose
    // constant is private to that file; the two must change together.
    auto& volume =
        ui::createButton(c, "volumeBtn", UiRect::anchored({0, 1}, {440, -rowTop(0)}, {96, 96}), "",
                         ui::Icon::SoundOn);
    volume.color = ui::style::kButtonSecondary;
    ui.volumeBtn = volume;
    ui.soundImage = volume.gameObject().findChild("Icon")->get<ui::Image>();

    auto& music = rows::slider(c, "musicSlider", "Music", rowTop(1), kVolume, defaults.MusicValue);
    // Attached after the slider has its default, so setting that value does not call the
    // controller.
    onChange(music, ui, [](UiController& u) { u.ChangeMusicSlider(); });
    ui.musicSlider = music;
    auto& effects = rows::slider(c, "soundEffectsSlider", "SoundEffects", rowTop(2), kVolume,
                                 defaults.SoundEffectsValue);
    onChange(effects, ui, [](UiController& u) { u.ChangeSoundEffectsSlider(); });
    ui.soundEffectsSlider = effects;

    auto& quality = rows::dropdown(c, "dropdownGraphicsQuality", "Graphics", rowTop(3));
    onChange(quality, ui, [](UiController& u) { u.ChangeGraphicsQuality(); });
    ui.dropdownGraphicsQuality = quality;
    auto& language = rows::dropdown(c, "dropdownLanguage", "Language", rowTop(4));
    onChange(language, ui, [](UiController& u) { u.ChangeLanguage(); });
    ui.dropdownLanguage = language;

    // checkBox overwrites this pointer on each call, so it has to be stored before the next box is
    // built.
    ui::Image* check = nullptr;
    ui.fpsBtn = rows::checkBox(c, "fpsBtn", "FpsCounter", rowTop(5), &check);
    ui.CheckMarkImgFPS = *check;
    ui.joystickBtn = rows::checkBox(c, "joystickBtn", "Joystick", rowTop(6), &check);
    ui.CheckMarkImgJoy = *check;

    auto& parts =
        rows::phrase(c, "FragmentationTitle", rows::span(40, 40, rowTop(7)), "Fragmentation");
    parts.bold = true;
    parts.align = ui::TextAlign::Left;
    // Member pointers let one loop fill four pairs of Refs: entry 2 reads PartsLvlTwo, lands in
    // row 10 and is stored in partsTwoSlider and partsTwoValue.
    struct Share {
        const char* name;
        const char* key;
        Ref<ui::Slider> UiController::*slider;
        Ref<ui::Text> UiController::*value;
        int32_t GameData::*field;
    } shares[] = {
        {"partsZeroSlider", "PartsZero", &UiController::partsZeroSlider,
         &UiController::partsZeroValue, &GameData::PartsLvlZero},
        {"partsOneSlider", "PartsOne", &UiController::partsOneSlider, &UiController::partsOneValue,
         &GameData::PartsLvlOne},
        {"partsTwoSlider", "PartsTwo", &UiController::partsTwoSlider, &UiController::partsTwoValue,
         &GameData::PartsLvlTwo},
        {"partsThreeSlider", "PartsThree", &UiController::partsThreeSlider,
         &UiController::partsThreeValue, &GameData::PartsLvlThree},
    };
    for (int32_t i = 0; i < 4; ++i) {
        ui::Text* value = nullptr;
        auto& s = rows::slider(c, shares[i].name, shares[i].key, rowTop(8 + i), kShare,
                               float(defaults.*shares[i].field), &value);
        // The player moved slider i: the other three make room.
        onChange(s, ui, [i](UiController& u) { u.ChangeSliderPartsValues(i); });
        ui.*shares[i].slider = s;
        ui.*shares[i].value = *value;
    }

    ui.privacyPolicyBtn =
        rows::button(c, "privacyPolicyBtn", "PrivacyPolicy", rowTop(12), ui::Icon::Shield);
    ui.privacyPolicyBtn->color = ui::style::kButtonSecondary;
    ui.WithdrawMyConsentBtn =
        rows::button(c, "WithdrawMyConsentBtn", "WithdrawConsent", rowTop(13), ui::Icon::Close);
    ui.WithdrawMyConsentBtn->color = ui::style::kButtonSecondary;

    ui.OptionPanel = root;
}

}  // namespace bf
