// A first start played through the window with SDL's own mouse and keyboard
// events: the age typed into the gate, the main menu, the consent question at
// the first ad request, twelve ad breaks to an interstitial closed by its
// button, and a rewarded video that unlocks level 6.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/simulated_network.h"
#include "engine/input/input.h"
#include "engine/render/gl_test_support.h"
#include "engine/ui/layout.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/state/game_data.h"
#include "tests_support/temp_dir.h"

using namespace bf;
using namespace bf::app;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWidth = 640, kHeight = 360;

class FirstRunWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        // Ads that always come at once and never fail: the run takes the same path every time.
        std::ofstream(dataDir_ / "ad_network.json")
            << R"({"fill_rate": 1, "precache_share": 0, "show_failure_rate": 0, "expire_after_seconds": 0,
                  "load_delay_seconds": 0.5, "interstitial_seconds": 2, "rewarded_video_seconds": 3})";
        Options o;
        o.dataDir = dataDir_.path().string();
        o.quality = 0;  // twelve level starts: the cheapest pictures will do
        render::WindowSettings s;
        s.width = kWidth;
        s.height = kHeight;
        s.hidden = true;
        s.vsync = false;
        std::string error;
        game_ = GameWindow::open(o, s, error);
        if (!game_) GTEST_SKIP() << "no window here: " << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        steps(2);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) game_->step(kDt);
    }
    void seconds(float s) { steps(int(s * 60 + 0.5f)); }
    Uint32 windowId() { return SDL_GetWindowID(game_->window().sdl()); }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void click(const char* name) {
        SDL_Point at = widget(name);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.windowID = windowId();
        push(e);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e = {};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = at.x;
            e.button.y = at.y;
            e.button.windowID = windowId();
            push(e);
            steps(1);
        }
    }
    // What the keyboard sends for a key that types a character: the key, then its text.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDL_Keycode(*c);
            e.key.state = SDL_PRESSED;
            e.key.windowID = windowId();
            push(e);
            e = {};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = windowId();
            e.text.text[0] = *c;
            push(e);
            steps(1);
        }
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.state = SDL_PRESSED;
        e.key.windowID = windowId();
        push(e);
        steps(1);
    }
    // The middle of a widget on screen, in window pixels.
    SDL_Point widget(const char* name) {
        Scene& scene = game_->scene();
        ui::UiLayout layout = ui::layoutUi(scene, scene.service<Input>()->screenSize());
        const ui::UiElement* found = nullptr;
        for (auto& e : layout.elements)
            if (e.object->name == name) found = &e;  // the topmost of that name
        if (!found) {
            ADD_FAILURE() << "no widget " << name << " on screen (" << screen() << ")";
            return {0, 0};
        }
        Vec2 c = found->rect.center();
        return {int(c.x * kWidth / layout.screen.x),
                int((layout.screen.y - c.y) * kHeight / layout.screen.y)};
    }
    bool shown(const char* name) {
        Scene& scene = game_->scene();
        ui::UiLayout layout = ui::layoutUi(scene, scene.service<Input>()->screenSize());
        return std::any_of(layout.elements.begin(), layout.elements.end(),
                           [&](const ui::UiElement& e) { return e.object->name == name; });
    }
    UiController& ui() { return *game_->scene().service<GameSession>()->main.ui; }
    std::string screen() { return std::string(screenShown(ui())); }
    int fullscreenAd() {
        return dynamic_cast<ads::SimulatedAdNetwork&>(*game_->scene().service<ads::AdNetwork>())
            .fullscreenShowing();
    }

    test::TempDir dataDir_;
    std::unique_ptr<GameWindow> game_;  // after the directory: the game goes first
};

}  // namespace

TEST_F(FirstRunWindowTest, AgeGateConsentAnInterstitialAndARewardedVideoThatUnlocksLevelSix) {
    // The age gate, with the game standing still behind it.
    ASSERT_EQ(screen(), "age");
    EXPECT_EQ(game_->scene().time().timeScale, 0);
    click("InputFieldAge");
    type("257");
    key(SDLK_BACKSPACE);
    click("AgeAcceptBtn");
    ASSERT_EQ(screen(), "menu");
    EXPECT_EQ(game_->scene().time().timeScale, 1);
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
    steps(2);
    EXPECT_EQ(ui().data->AdsCount, 0);

    // Level 6 is locked; its unlock button plays a rewarded video.
    click("MenuButton");
    click("startBtn");
    for (int i = 0; i < 5; ++i) click("selectRightLvlBtn");
    steps(1);
    ASSERT_EQ(ui().selectedLevel, 5);
    ASSERT_TRUE(shown("StartLvlBlockPanel"));
    click("UnlockLvlBtn");
    ASSERT_EQ(fullscreenAd(), ads::kRewardedVideo);
    seconds(1);
    EXPECT_FALSE(shown("AdCloseButton")) << "a rewarded video closes only at its end";
    seconds(2.2f);
    click("AdCloseButton");
    steps(2);
    EXPECT_EQ(fullscreenAd(), 0);
    EXPECT_FALSE(shown("StartLvlBlockPanel"));
    click("startlvlPanelBtn");
    EXPECT_EQ(screen(), "playing");
    EXPECT_EQ(ui().data->CurrentLvlIndex, 5);
}
