// A first start played through the window with SDL's own mouse and keyboard
// events: the age typed into the gate, the main menu, the consent question at
// the first ad request, twelve ad breaks to an interstitial closed by its
// button, and a rewarded video that unlocks level 6.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/ads/simulated_network.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/state/game_data.h"
#include "tests_support/temp_dir.h"
#include "window_driver.h"

using namespace bf;

namespace {

constexpr int kFirstRunWidth = 640, kFirstRunHeight = 360;

class FirstRunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ads that always come at once and never fail: the run takes the same path every time.
        std::ofstream(dataDir_ / "ad_network.json")
            << R"({"fill_rate": 1, "precache_share": 0, "show_failure_rate": 0, "expire_after_seconds": 0,
                  "load_delay_seconds": 0.5, "interstitial_seconds": 2, "rewarded_video_seconds": 3})";
        app::Options o;
        o.dataDir = dataDir_.path().string();
        o.quality = 0;  // twelve level starts: the cheapest pictures will do
        std::string error;
        if (!w_.open(o, kFirstRunWidth, kFirstRunHeight, error)) GTEST_SKIP() << "no window here: " << error;
        w_.steps(2);
    }

    void seconds(float s) { w_.steps(int(s * 60 + 0.5f)); }
    void click(const char* name) { w_.click(w_.widget(name)); }
    // What the keyboard sends for a key that types a character: the key, then its text.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            key(SDL_Keycode(*c), false);
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = w_.windowId();
            e.text.text[0] = *c;
            w_.push(e);
            w_.steps(1);
        }
    }
    void key(SDL_Keycode k, bool step = true) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        e.key.windowID = w_.windowId();
        w_.push(e);
        if (step) w_.steps(1);
    }
    bool shown(const char* name) {
        ui::UiLayout layout = w_.layout();
        return std::any_of(layout.elements.begin(), layout.elements.end(),
                           [&](const ui::UiElement& e) { return e.object->name == name; });
    }
    UiController& ui() { return *w_.main().ui; }
    std::string screen() { return std::string(screenShown(ui())); }
    float timeScale() { return w_.game->scene().time().timeScale; }
    int fullscreenAd() {
        auto& net =
            dynamic_cast<ads::SimulatedAdNetwork&>(*w_.game->scene().service<ads::AdNetwork>());
        return net.fullscreenShowing();
    }

    test::TempDir dataDir_;
    test::WindowDriver w_;  // after the directory: the game goes first
};

}  // namespace

TEST_F(FirstRunWindowTest, AgeGateConsentAnInterstitialAndARewardedVideoThatUnlocksLevelSix) {
    // The age gate, with the game standing still behind it.
    ASSERT_EQ(screen(), "age");
    EXPECT_EQ(timeScale(), 0);
    click("InputFieldAge");
    type("257");
    key(SDLK_BACKSPACE);
    click("AgeAcceptBtn");
    ASSERT_EQ(screen(), "menu");
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(GameData::Load()->UserAge, 25) << "typed 257, then one backspace";

    // The level panel's banner is the first ad request: the consent question comes up.
    click("startBtn");
    ASSERT_EQ(screen(), "consent");
    click("GDPRNoBtn");
    click("GDPRCloseTwoBtn");  // ad break 1
    seconds(0.6f);             // the banner, asked for before the answer, has loaded
    EXPECT_EQ(screen(), "levels");
    EXPECT_TRUE(shown("AdBanner"));

    // Ad breaks 2 to 12: the start and ten resets; the twelfth shows an interstitial.
    click("startlvlPanelBtn");
    ASSERT_EQ(screen(), "playing");
    EXPECT_FALSE(shown("AdBanner"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fullscreenAd(), 0) << "break " << i + 2;
        click("ResetButton");
    }
    ASSERT_EQ(fullscreenAd(), ads::kInterstitial);
    click("AdCloseButton");
    EXPECT_EQ(fullscreenAd(), 0);
    w_.steps(2);
    EXPECT_EQ(ui().data->AdsCount, 0);

    // Level 6 is locked; its unlock button plays a rewarded video.
    click("MenuButton");
    click("startBtn");
    for (int i = 0; i < 5; ++i) click("selectRightLvlBtn");
    w_.steps(1);
    ASSERT_EQ(ui().selectedLevel, 5);
    ASSERT_TRUE(shown("StartLvlBlockPanel"));
    click("UnlockLvlBtn");
    ASSERT_EQ(fullscreenAd(), ads::kRewardedVideo);
    key(SDLK_ESCAPE);  // the video has the keys: the level panel stays below it
    EXPECT_EQ(screen(), "levels");
    EXPECT_EQ(fullscreenAd(), ads::kRewardedVideo);
    seconds(1);
    EXPECT_FALSE(shown("AdCloseButton")) << "a rewarded video closes only at its end";
    seconds(2.2f);
    click("AdCloseButton");
    w_.steps(2);
    EXPECT_EQ(fullscreenAd(), 0);
    EXPECT_FALSE(shown("StartLvlBlockPanel"));
    click("startlvlPanelBtn");
    EXPECT_EQ(screen(), "playing");
    EXPECT_EQ(ui().data->CurrentLvlIndex, 5);
}
