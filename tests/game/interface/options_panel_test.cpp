// The options panel through its widgets: sound, volumes, quality, language,
// the counter and joystick switches, the fragmentation shares, the privacy page.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/analytics/recorder.h"
#include "panels_fixture.h"
#include "tests_support/env_var.h"

using namespace bf;
using test::PanelsScene;

namespace {

// Returns the decibels the mixer holds, not the slider's value. An unknown parameter gives 0,
// which is also full volume, so the expectation inside is what tells the two apart.
float level(PanelsScene& p, const char* parameter) {
    float db = 0;
    EXPECT_TRUE(p.audio->mixer().getFloat(parameter, db));
    return db;
}
std::vector<std::string> optionTexts(const Ref<ui::Dropdown>& d) {
    std::vector<std::string> out;
    for (auto& o : d->options()) out.push_back(o.text);
    return out;
}

}  // namespace

TEST(Options, OpeningAndClosingMoveBetweenTheMenuAndThePanel) {
    PanelsScene p([](GameData& d) { d.OptionFPS = true; });
    EXPECT_FALSE(p.shown("FPSGO"));  // hidden at start-up whatever the option says
    p.openOptions();
    EXPECT_EQ(p.lastClick(), p.ok);
    EXPECT_TRUE(p.shown("OptionPanel"));
    EXPECT_FALSE(p.shown("MenuPanel"));
    EXPECT_TRUE(p.shown("FPSGO"));  // over the menu while the panel is open
    // Moved away from the top, which is 1, so that the last check can tell whether closing puts
    // the scroll back.
    p.ui->scrollRectOptions->setVerticalNormalizedPosition(0.3f);
    p.tap("closeOptionsPanelBtn");
    EXPECT_EQ(p.lastClick(), p.close);
    EXPECT_TRUE(p.shown("MenuPanel"));
    EXPECT_FALSE(p.shown("OptionPanel"));
    EXPECT_FALSE(p.shown("FPSGO"));
    EXPECT_EQ(p.ui->scrollRectOptions->verticalNormalizedPosition(), 1);
}

TEST(Options, ClosingStoresTheFragmentationSharesAndSaves) {
    PanelsScene p;
    p.openOptions();
    // The four shares always add up to 100 in this test: 65, 20, 10 and 5 become 80, 15, 5 and 0,
    // the 15 gained by the first being taken from the others. The record keeps 65 until the panel
    // closes.
    p.dragSlider("partsZeroSlider", 80);
    EXPECT_EQ(p.stored()->PartsLvlZero, 65);
    p.tap("closeOptionsPanelBtn");
    auto s = p.stored();
    EXPECT_EQ(
        (std::array<int32_t, 4>{s->PartsLvlZero, s->PartsLvlOne, s->PartsLvlTwo, s->PartsLvlThree}),
        (std::array<int32_t, 4>{80, 15, 5, 0}));
    // Opened again, the sliders show what the record holds.
    p.openOptions();
    EXPECT_EQ(p.ui->partsThreeValue->text, "0");
}

TEST(Options, VolumesAreDecibelsOfTheSliderValue) {
    PanelsScene p;
    // The level is 20 * log10(value): -18.42 dB is a slider value of about 0.12 and -16.48 dB one
    // of about 0.15. In the same way 1 gives 0 dB, 0.5 gives -6.02 dB, and -80 dB corresponds to
    // 0.0001.
    EXPECT_NEAR(level(p, "Music"), -18.42f, 0.01f);  // the defaults, from the start-up
    EXPECT_NEAR(level(p, "SFX Sounds"), -16.48f, 0.01f);
    p.openOptions();
    p.dragSlider("musicSlider", 1);
    EXPECT_NEAR(level(p, "Music"), 0, 1e-4f);
    p.dragSlider("soundEffectsSlider", 0.5f);
    EXPECT_NEAR(level(p, "SFX Sounds"), -6.02f, 0.01f);
    // The tolerance is needed because the value comes from a press at a point on the track, turned
    // back into a number.
    EXPECT_NEAR(p.ui->data->SoundEffectsValue, 0.5f, 1e-3f);
    p.dragSlider("musicSlider", 0);  // the lowest the slider goes is silence, not minus infinity
    EXPECT_NEAR(level(p, "Music"), -80, 0.01f);
    EXPECT_EQ(p.stored()->MusicValue, GameData{}.MusicValue);  // not saved until closing
}

TEST(Options, TheSoundSwitchSilencesTheListenerAfterItsClick) {
    PanelsScene p;
    p.openOptions();
    // The sound starts on, so the first tap turns it off and plays the closing clip, and the
    // second turns it on with the ok clip.
    p.tap("volumeBtn");
    EXPECT_EQ(p.lastClick(), p.close);
    EXPECT_EQ(p.audio->listenerVolume(), 0);
    EXPECT_EQ(p.ui->soundImage->sprite, p.ui->soundOff);
    p.tap("volumeBtn");
    EXPECT_EQ(p.lastClick(), p.ok);
    EXPECT_EQ(p.audio->listenerVolume(), 1);
    EXPECT_EQ(p.ui->soundImage->sprite, p.ui->soundOn);
}

TEST(Options, OnlyTheJoystickSwitchSavesAtOnce) {
    PanelsScene p;
    p.openOptions();
    p.tap("volumeBtn");
    p.tap("fpsBtn");
    EXPECT_TRUE(p.shown("FPSGO"));
    EXPECT_TRUE(p.shown("CheckMark"));
    auto s = p.stored();
    // Both switches have changed on screen and in memory, yet the stored record still has the old
    // values, sound on and counter off.
    EXPECT_TRUE(s->SoundStatus);
    EXPECT_FALSE(s->OptionFPS);
    p.tap("joystickBtn");
    EXPECT_TRUE(p.shown("JoystickGO"));
    s = p.stored();
    EXPECT_TRUE(s->OptionJoystick);
    EXPECT_FALSE(s->SoundStatus);  // the joystick's save takes the unsaved switches along
    EXPECT_TRUE(s->OptionFPS);
}

TEST(Options, ChoosingALanguageRebuildsBothListsInIt) {
    PanelsScene p({}, "Russian");
    p.openOptions();
    // The order is fixed, Russian at 0 and English at 1. Only the names are translated, so an
    // index means the same language before and after the lists are rebuilt.
    EXPECT_EQ(p.ui->dropdownLanguage->value(), 0);
    EXPECT_EQ(optionTexts(p.ui->dropdownLanguage),
              (std::vector<std::string>{"Русский", "Английский"}));
    p.choose("dropdownLanguage", 1);
    EXPECT_EQ(p.loc->currentLanguage(), "English");
    EXPECT_EQ(p.ui->dropdownLanguage->value(), 1);
    EXPECT_EQ(optionTexts(p.ui->dropdownLanguage),
              (std::vector<std::string>{"Russian", "English"}));
    EXPECT_EQ(
        optionTexts(p.ui->dropdownGraphicsQuality),
        (std::vector<std::string>{"Very low", "Low", "Normal", "High", "Very high", "Ultra"}));
    // Read from the file by a new SettingsFile while the panel is still open: the language is kept
    // in the settings, not in the game record, and does not wait for closing.
    EXPECT_EQ(text::SettingsFile(text::gameSettingsFile()).getString("language"), "English");
}

TEST(Options, QualityIsSetKeptAndShownWhenItIsOneOfTheSix) {
    {
        // The inner scope matters: the fixture sets the data directory override when built and
        // clears it when destroyed, so this scene must be gone before the second one starts.
        PanelsScene p({}, "English", 5);  // a level given for this start only
        p.openOptions();
        EXPECT_EQ(p.ui->dropdownGraphicsQuality->value(), 5);
        // Showing level 5 in the list must not write it down; only a choice by the player does.
        EXPECT_EQ(text::SettingsFile(text::gameSettingsFile()).getInt("quality"), std::nullopt);
        p.choose("dropdownGraphicsQuality", 0);
        EXPECT_EQ(p.quality->level(), 0);
        EXPECT_EQ(text::SettingsFile(text::gameSettingsFile()).getInt("quality"), 0);
    }
    // A platform with more levels than the list: the selection stays as it was.
    PanelsScene p({}, "English", 7, 8);
    // With eight levels 7 is valid, but the list has just six entries, 0 to 5, so there is nothing
    // to select for it.
    EXPECT_EQ(p.quality->level(), 7);
    p.openOptions();
    EXPECT_EQ(p.ui->dropdownGraphicsQuality->value(), 0);
}

TEST(Options, ThePrivacyPolicyOpensInTheBrowserAndIsCounted) {
    test::TempDir bin;
    {
        // A small script takes the place of the browser launcher and writes its first argument to
        // a file. The stream's scope closes the script before it can be run.
        std::ofstream s(bin / "xdg-open");
        s << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (bin / "opened").string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // PATH holds this directory alone, so a lookup of xdg-open finds the script and no real
    // browser opens.
    test::ScopedEnv path("PATH", bin.path().c_str());
    analytics::Recorder events;
    PanelsScene p;
    p.openOptions();
    p.tap("privacyPolicyBtn");
    EXPECT_EQ(p.lastClick(), p.ok);
    EXPECT_EQ(events.count("open_privacy_policy"), 1u);
    // The launcher's result may arrive after the tap returns, so the file is awaited for up to 300
    // * 10 ms, about three seconds. If it never appears, the address stays empty and the
    // comparison fails.
    for (int i = 0; i < 300 && !std::filesystem::exists(bin / "opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream opened(bin / "opened");
    std::string address;
    std::getline(opened, address);
    EXPECT_EQ(address, platform::privacyPolicyAddress());
}

TEST(Joystick, LeaningTheStickHoldsTheCameraTurnsAndLettingGoStops) {
    PanelsScene p([](GameData& d) { d.OptionJoystick = true; });
    p.startLevel();
    // The pointer leads into p.layout, which element() rebuilds. So shown(), tap() and the other
    // helpers that call it must wait until the stick's rect has been used for the last time.
    const ui::UiElement* stick = p.element("JoystickGO");
    ASSERT_NE(stick, nullptr);
    Vec2 c = stick->rect.center();
    p.script->down(1, c);
    p.frames(1);
    // A full width from the centre is half a width beyond the edge, so the stick must keep
    // following a finger that has left it. Each step gets its own frame to be noticed.
    p.script->move(1, c + Vec2{-stick->rect.width(), 0});
    p.frames(1);
    EXPECT_TRUE(p.orbit->rotateLeft);
    EXPECT_FALSE(p.orbit->rotateRight);
    // The offset is from the centre again, straight up, so the turn to the left has to end as the
    // upward one begins.
    p.script->move(1, c + Vec2{0, stick->rect.height()});
    p.frames(1);
    EXPECT_TRUE(p.orbit->rotateTop);
    EXPECT_FALSE(p.orbit->rotateLeft);
    p.script->up(1, c + Vec2{0, stick->rect.height()});
    p.frames(1);
    EXPECT_FALSE(p.orbit->rotateTop);
    EXPECT_FALSE(p.shot->projectile());  // the stick never shoots
}
