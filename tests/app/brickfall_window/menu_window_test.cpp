// The game's screens in the real window, through SDL mouse and key events:
// main menu, level panel, a level, help and exit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/data_dir.h"
#include "engine/render/gl_test_support.h"
#include "engine/ui/layout.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/state/game_data.h"
#include "tests_support/temp_dir.h"

using namespace bf;
using namespace bf::app;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWidth = 960, kHeight = 540;

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::chooseVideoDriver();
        Options o;
        o.dataDir = dataDir_.path().string();
        // A player who has answered the age and consent questions.
        platform::setDataDirectoryOverride(dataDir_.path());
        GameData record;
        record.AgeCheck = record.GDPRCheck = false;
        record.UserAge = 30;
        GameData::Save(record);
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
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    Uint32 windowId() { return SDL_GetWindowID(game_->window().sdl()); }
    void click(const std::string& name) {
        SDL_Point at = widget(name);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.windowID = windowId();
        push(e);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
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
    void key(SDL_Keycode k) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = k;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.windowID = windowId();
            push(e);
            steps(1);
        }
    }
    // The middle of an active widget, in window pixels (from the top left).
    SDL_Point widget(const std::string& name) {
        Scene& scene = game_->scene();
        ui::UiLayout layout = ui::layoutUi(scene, scene.service<Input>()->screenSize());
        Vec2 scale{float(kWidth) / layout.screen.x, float(kHeight) / layout.screen.y};
        for (auto& e : layout.elements)
            if (e.object->name == name) {
                Vec2 c = (e.rect.min + e.rect.max) * 0.5f;
                return {int(c.x * scale.x), int((layout.screen.y - c.y) * scale.y)};
            }
        ADD_FAILURE() << "no widget " << name << " on screen";
        return {0, 0};
    }

    UiController& ui() { return *game_->scene().service<GameSession>()->main.ui; }
    // The screens' objects that are active, in a fixed order.
    std::string shown() {
        UiController& u = ui();
        std::string out;
        auto add = [&](const char* name, const Ref<GameObject>& o) {
            if (o && o->activeSelf()) out += std::string(out.empty() ? "" : " ") + name;
        };
        add("menu", u.MenuPanel);
        add("levels", u.LvlPanel);
        if (u.LvlPanel->activeSelf()) add("lock", u.StartLvlBlockPanel);
        add("controls", u.ControlPanel);
        add("help", u.HelpDestrLvlPanel);
        add("menuCamera", u.menuCamera);
        add("selectCamera", u.selectLvlCameraGO);
        add("gameCamera", u.mainCamera);
        for (size_t i = 0; i < u.LvlList.size(); ++i)
            if (u.LvlList[i].TemplateLvl->activeSelf()) out += " preview" + std::to_string(i + 1);
        return out;
    }
    bool quit() { return game_->scene().service<platform::Application>()->quitRequested(); }

    test::TempDir dataDir_;
    std::unique_ptr<GameWindow> game_;  // after the directory: the game goes first
};

TEST_F(MenuWindowTest, MenuLevelsArrowsStartResetMenuHelpAndExit) {
    EXPECT_EQ(shown(), "menu menuCamera");
    EXPECT_EQ(std::string(screenShown(ui())), "menu");
    struct Step {
        const char* action;  // a widget to click, or "Esc"
        const char* shown;
    };
    const Step walk[] = {
        {"startBtn", "levels selectCamera preview1"},
        {"selectRightLvlBtn", "levels selectCamera preview2"},
        {"selectLeftLvlBtn", "levels selectCamera preview1"},
        {"selectLeftLvlBtn", "levels lock selectCamera preview8"},
        {"selectRightLvlBtn", "levels selectCamera preview1"},
        {"selectRightLvlBtn", "levels selectCamera preview2"},
        {"startlvlPanelBtn", "controls gameCamera"},
        {"ResetButton", "controls gameCamera"},
        {"MenuButton", "menu menuCamera"},
        {"helpBtn", "menu help menuCamera"},
        {"Esc", "menu menuCamera"},
        {"startBtn", "levels selectCamera preview2"},  // opens on the level played last
        {"Esc", "menu menuCamera"},
    };
    for (const Step& s : walk) {
        if (std::string(s.action) == "Esc")
            key(SDLK_ESCAPE);
        else
            click(s.action);
        steps(1);
        EXPECT_EQ(shown(), s.shown) << "after " << s.action;
        if (std::string(s.action) == "ResetButton") {
            steps(2);
            EXPECT_EQ(game_->scene().findAllWithTag(vocab::kTagBrick).size(), size_t(ui().LvlList[1].BlocksCount));
        }
    }
    EXPECT_EQ(GameData::Load()->CurrentLvlIndex, 1);
    EXPECT_FALSE(quit());
    click("exitBtn");
    EXPECT_TRUE(quit());
    EXPECT_TRUE(game_->quitRequested());
}

TEST_F(MenuWindowTest, ClosingTheWindowSavesAsTheExitButtonDoes) {
    ui().data->RocketCount = 42;  // changed and not yet saved
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    steps(1);
    EXPECT_TRUE(game_->quitRequested());
    EXPECT_EQ(GameData::Load()->RocketCount, 42);
}

}  // namespace
