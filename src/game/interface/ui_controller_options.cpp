// The options panel: sound, volumes, quality, language, the frame-rate
// counter, the on-screen joystick and the privacy policy.
#include <cmath>

#include "engine/analytics/analytics.h"
#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/scene.h"
#include "engine/platform/quality.h"
#include "engine/platform/web_address.h"
#include "engine/text/localization.h"
#include "engine/text/settings_file.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"

namespace bf {
namespace {

// Option index = platform quality level.
constexpr std::string_view kQualityPhrases[] = {"VeryLow", "Low",        "Normal",
                                                "Hight",   "Very hight", "Ultra"};
// Must match the number of phrases above: it is the upper bound for dropdown values and for
// quality levels.
constexpr int kQualityCount = 6;
// Option index of each language.
constexpr std::string_view kLanguageOptions[] = {text::kRussian, text::kEnglish};

// Turns a linear slider value into decibels: 1 gives 0 dB, 0.1 gives -20 dB. Without a mixer
// nothing happens.
void setMixerLevel(UiController& ui, const char* parameter, float value) {
    if (ui.audioMixerMain) ui.audioMixerMain->setFloat(parameter, 20 * std::log10(value));
}

// The option texts in the current language, into `options` and onto the dropdown.
template <size_t N>
void fill(std::vector<ui::DropdownOption>& options, const std::string_view (&keys)[N],
          const text::Localization& loc, ui::Dropdown* dropdown) {
    // Emptied first, as the list is filled again at each language change and would otherwise grow.
    // The list is rebuilt even when there is no dropdown to receive it.
    options.clear();
    for (std::string_view k : keys) options.push_back({loc.translate(k), {}});
    if (dropdown) dropdown->setOptions(options);
}

// A switch: the close click when it goes off, the confirm click when it goes on.
void flip(UiController& ui, bool& on) {
    // The sound follows the state before the change, so this test has to come before the flag is
    // inverted.
    if (on)
        ui.PlayCloseClick();
    else
        ui.PlayOkClick();
    on = !on;
}

}  // namespace

// The two handlers are called directly as well, so the mixer gets its levels whether or not the
// setters notify. They read the sliders back, so the value a slider holds is the one that ends up
// in the record.
void applyStoredVolumes(UiController& ui) {
    if (ui::Slider* s = ui.musicSlider.get()) s->setValue(ui.data->MusicValue);
    if (ui::Slider* s = ui.soundEffectsSlider.get()) s->setValue(ui.data->SoundEffectsValue);
    ui.ChangeSoundEffectsSlider();
    ui.ChangeMusicSlider();
}

// One button serves both directions, and the panel's own state decides which. Closing copies the
// fragmentation shares into the record and saves; opening fills the controls from the stored
// settings.
void UiController::CloseOpenOptionPanel() {
    if (ui::ScrollView* v = scrollRectOptions.get()) v->setVerticalNormalizedPosition(1);
    if (isActive(OptionPanel)) {
        PlayCloseClick();
        // Back to the menu with the showcase building that stands.
        rebuildMenuBuilding = false;
        ShowMainMenu();
        // Raised again at once, so that only this return to the menu keeps the old building.
        rebuildMenuBuilding = true;
        // The conversion cuts off a fraction: 24.9 is stored as 24. A missing slider leaves its
        // stored share unchanged.
        if (ui::Slider* s = partsZeroSlider.get()) data->PartsLvlZero = int32_t(s->value());
        if (ui::Slider* s = partsOneSlider.get()) data->PartsLvlOne = int32_t(s->value());
        if (ui::Slider* s = partsTwoSlider.get()) data->PartsLvlTwo = int32_t(s->value());
        if (ui::Slider* s = partsThreeSlider.get()) data->PartsLvlThree = int32_t(s->value());
        GameData::Save(*data);
    } else {
        PlayOkClick();
        ApplyFpsOption();
        ApplyJoystickOption();
        FillDropdowns();
        setActive(OptionPanel, true);
        setActive(MenuPanel, false);
        // Loads the shares without balancing, so the sliders show the record's numbers as they
        // are.
        LoadPartsSliders();
    }
}

// Changes the record in memory only; closing the options panel, for one, writes it to the file.
void UiController::ToggleSound() {
    flip(*this, data->SoundStatus);
    ApplySoundStatus();
}

void UiController::ApplySoundStatus() {
    ui::Image* image = soundImage.get();
    if (image) image->sprite = data->SoundStatus ? soundOn : soundOff;
    // Muting acts on the listener, not on the mixer, so the music and effects levels survive it
    // and apply again when the sound returns.
    if (Audio* audio = audioOf(*this)) audio->setListenerVolume(data->SoundStatus ? 1.0f : 0.0f);
}

void UiController::ToggleFpsCounter() {
    flip(*this, data->OptionFPS);
    ApplyFpsOption();
}

// Also called after a panel that hid the counter is closed: the record, not the object's last
// state, decides whether it comes back.
void UiController::ApplyFpsOption() {
    setActive(CheckMarkImgFPS, data->OptionFPS);
    setActive(FPSGO, data->OptionFPS);
}

void UiController::ToggleJoystick() {
    flip(*this, data->OptionJoystick);
    ApplyJoystickOption();
}

void UiController::ApplyJoystickOption() {
    setActive(CheckMarkImgJoy, data->OptionJoystick);
    setActive(JoystickGO, data->OptionJoystick);
    // Saves the whole record, so other changes still waiting in memory, such as the frame-rate
    // option, are written as well.
    GameData::Save(*data);
}

// Takes the slider's value into the record and on to the mixer, without saving. The effects
// handler below does the same for its own channel.
void UiController::ChangeMusicSlider() {
    ui::Slider* s = musicSlider.get();
    if (!s) return;
    data->MusicValue = s->value();
    setMixerLevel(*this, "Music", s->value());
}

void UiController::ChangeSoundEffectsSlider() {
    ui::Slider* s = soundEffectsSlider.get();
    if (!s) return;
    data->SoundEffectsValue = s->value();
    setMixerLevel(*this, "SFX Sounds", s->value());
}

void UiController::ChangeGraphicsQuality() {
    ui::Dropdown* d = dropdownGraphicsQuality.get();
    auto* quality = scene()->service<platform::Quality>();
    // The dropdown's index is used directly as the quality level, so only 0 to 5 may pass.
    if (!d || !quality || d->value() < 0 || d->value() >= kQualityCount) return;
    quality->setLevel(d->value(), true);
    // Kept beside the language, outside the save file.
    text::SettingsFile(text::gameSettingsFile()).set(platform::kQualitySettingKey, d->value());
}

void UiController::ChangeLanguage() {
    ui::Dropdown* d = dropdownLanguage.get();
    auto* loc = scene()->service<text::Localization>();
    if (!d || !loc) return;
    // The numbers follow the order of kLanguageOptions: 0 is Russian, 1 is English. Any other
    // value keeps the current language.
    if (d->value() == 1)
        loc->setCurrentLanguage(text::kEnglish);
    else if (d->value() == 0)
        loc->setCurrentLanguage(text::kRussian);
    // Filled again after the switch, so that the option texts appear in the new language. This
    // does not lead back here, since SyncDropdowns sets the values without notifying.
    FillDropdowns();
}

void UiController::FillDropdowns() {
    auto* loc = scene()->service<text::Localization>();
    if (!loc) return;
    fill(qualityOptions, kQualityPhrases, *loc, dropdownGraphicsQuality.get());
    fill(languageOptions, kLanguageOptions, *loc, dropdownLanguage.get());
    // The selection follows the new lists, since it is an index into them.
    SyncDropdowns();
}

// Shows the state as it is; only the player's choice applies and stores anything.
void UiController::SyncDropdowns() {
    if (auto* loc = scene()->service<text::Localization>())
        for (int i = 0; i < 2; ++i)
            if (ui::Dropdown* d = dropdownLanguage.get();
                d && loc->currentLanguage() == kLanguageOptions[i])
                d->setValueWithoutNotify(i);
    // A platform level outside 0 to 5 has no option to match, so the dropdown then keeps its
    // value.
    if (auto* quality = scene()->service<platform::Quality>())
        if (ui::Dropdown* d = dropdownGraphicsQuality.get();
            d && quality->level() >= 0 && quality->level() < kQualityCount)
            d->setValueWithoutNotify(quality->level());
}

void UiController::OpenPrivacyPolicy() {
    PlayOkClick();
    platform::openAddress(platform::privacyPolicyAddress());
    analytics::send("open_privacy_policy");
}

}  // namespace bf
