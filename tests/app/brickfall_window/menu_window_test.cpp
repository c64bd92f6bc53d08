// The game's screens in the real window, through SDL mouse and key events:
// main menu, level panel, a level, help and exit.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/data_dir.h"
#include "engine/ui/slider.h"
#include "game/buildings/vocabulary.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"
#include "game/state/game_data.h"
#include "tests_support/temp_dir.h"
#include "window_driver.h"

using namespace bf;
using namespace bf::app;

namespace {

// Walks the game's screens by mouse and keyboard and compares which panels, cameras and level
// previews are active after each move. SetUp stores a player record before the window opens, so
// the game starts at the main menu. The tests then read the live state through the UI controller
// and the stored state through GameData::Load, which shows what has really been saved.
constexpr int kMenuWidth = 960, kMenuHeight = 540;

class MenuWindowTest : public ::testing::Test, public test::WindowDriver {
protected:
    void SetUp() override {
        // A player who has answered the age and consent questions.
        platform::setDataDirectoryOverride(dataDir_.path());
        // The directory override has to come before Save, or the record would land outside the
        // temporary directory, and Save before the window opens, so that the game finds it. Both
        // flags are false when there is nothing left to ask.
        GameData record;
        record.AgeCheck = record.GDPRCheck = false;
        record.UserAge = 30;
        GameData::Save(record);
        Options o;
        o.dataDir = dataDir_.path().string();
        std::string error;
        if (!WindowDriver::open(o, kMenuWidth, kMenuHeight, error)) GTEST_SKIP() << "no window here: " << error;
        steps(2);
    }
    void TearDown() override { game.reset(); }  // before the directory goes

    // Sends the press and the release in separate frames, so the key is not left held down when
    // the next one is sent.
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

    UiController& ui() { return *main().ui; }
    // The screens' objects that are active, in a fixed order.
    std::string shown() {
        UiController& u = ui();
        std::string out;
        // An unset reference counts as hidden. The order of the calls below is the word order the
        // expected strings must follow.
        auto add = [&](const char* name, const Ref<GameObject>& o) {
            if (o && o->activeSelf()) out += std::string(out.empty() ? "" : " ") + name;
        };
        add("menu", u.MenuPanel);
        add("levels", u.LvlPanel);
        // The lock is reported only with the level panel up, so a flag left set on it behind
        // another screen does not count.
        if (u.LvlPanel->activeSelf()) add("lock", u.StartLvlBlockPanel);
        add("controls", u.ControlPanel);
        add("help", u.HelpDestrLvlPanel);
        add("menuCamera", u.menuCamera);
        add("selectCamera", u.selectLvlCameraGO);
        add("gameCamera", u.mainCamera);
        // Previews are numbered from 1: LvlList[1] appears as "preview2".
        for (size_t i = 0; i < u.LvlList.size(); ++i)
            if (u.LvlList[i].TemplateLvl && u.LvlList[i].TemplateLvl->activeSelf()) out += " preview" + std::to_string(i + 1);
        return out;
    }
    bool quit() { return game->scene().service<platform::Application>()->quitRequested(); }

    test::TempDir dataDir_;
};

TEST_F(MenuWindowTest, MenuLevelsArrowsStartResetMenuHelpAndExit) {
    EXPECT_EQ(shown(), "menu menuCamera");
    EXPECT_EQ(std::string(screenShown(ui())), "menu");
    struct Step {
        const char* action;  // a widget to click, or "Esc"
        const char* shown;
    };
    // Left of the first level wraps round to the last one, which is locked.
    const std::string last = "levels lock selectCamera preview" + std::to_string(ui().LvlList.size());
    // Each row starts from the screen the row before it left, so the order matters. One row points
    // into the string last, which must therefore outlive the table.
    const Step walk[] = {
        {"startBtn", "levels selectCamera preview1"},
        {"selectRightLvlBtn", "levels selectCamera preview2"},
        {"selectLeftLvlBtn", "levels selectCamera preview1"},
        {"selectLeftLvlBtn", last.c_str()},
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
            click(widget(s.action));
        steps(1);
        EXPECT_EQ(shown(), s.shown) << "after " << s.action;
        if (std::string(s.action) == "ResetButton") {
            steps(2);
            // The walk started the level at preview2, which is LvlList[1]. An exact count over the
            // whole scene shows the reset left neither old blocks nor gaps.
            EXPECT_EQ(game->scene().findAllWithTag(vocab::kTagBrick).size(), size_t(ui().LvlList[1].BlocksCount));
        }
    }
    // Read from the stored record, where the index counts from 0: 1 is the second level.
    EXPECT_EQ(GameData::Load()->CurrentLvlIndex, 1);
    EXPECT_FALSE(quit());
    click(widget("exitBtn"));
    EXPECT_TRUE(quit());
    EXPECT_TRUE(game->quitRequested());
}

TEST_F(MenuWindowTest, ClosingTheWindowSavesASliderMovedSinceTheLastSave) {
    click(widget("optionBtn"));
    ui::SliderTrack track = ui::sliderTrack(rect("musicSlider"));
    // Goes from 20% to 70% of the track: with ends at 100 and 300 that is from 140 to 240. The
    // track is in layout coordinates, and pixel turns them into window ones.
    drag(pixel({track.x0 + (track.x1 - track.x0) * 0.2f, track.y}), pixel({track.x0 + (track.x1 - track.x0) * 0.7f, track.y}));
    const float moved = ui().data->MusicValue;
    ASSERT_NEAR(moved, 0.7f, 0.02f);
    // The stored value must still differ here, or the last check would pass without any save on
    // closing.
    ASSERT_NE(GameData::Load()->MusicValue, moved);  // the volume handler does not save
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    steps(1);
    EXPECT_TRUE(game->quitRequested());
    // Read while the game object still exists, so the save has to come from handling the quit
    // event and not from tearing the game down.
    EXPECT_FLOAT_EQ(GameData::Load()->MusicValue, moved);
}

}  // namespace
