// The weapon choice, the physics panel and the options played in the window
// with the mouse, and what is still there when the game starts again.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/platform/quality.h"
#include "engine/text/localization.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphics.h"
#include "engine/ui/slider.h"
#include "game/interface/ui_controller.h"
#include "game/weapons/shot_controller.h"
#include "tests_support/temp_dir.h"
#include "window_driver.h"

using namespace bf;

namespace {

// Plays one long session with weapons, physics settings and options, closes the game, then starts
// it again on the same data directory to see what was kept. The fixture owns a window driver, and
// its helpers click a widget and run a few frames so the next step sees the result. ui and shot
// look their objects up on every call, so they stay valid after the restart, unlike a pointer kept
// from the first run.
constexpr int kWindowWidth = 640, kWindowHeight = 360;

class PanelsWindowTest : public ::testing::Test {
protected:
    // Returns false instead of skipping, because the caller decides: the first start may lack a
    // window and skips, while a failure of the second start is a failed test. No level means the
    // game opens on its menu.
    bool open(std::optional<int> level) {
        app::Options o;
        o.dataDir = dataDir_.path().string();
        o.level = level;
        o.age = 30;  // nothing in front of the level
        o.consent = true;
        std::string error;
        if (!w_.open(o, kWindowWidth, kWindowHeight, error)) {
            std::cerr << error << "\n";
            return false;
        }
        w_.steps(3);
        return true;
    }
    UiController& ui() { return *w_.main().ui; }
    ShotController& shot() { return *w_.main().shot; }
    std::string shownCount() { return ui().WeaponTypeTMP->text; }
    void fireAtTheBuilding() {
        // Window y grows downwards, so this aims 40 pixels below the middle.
        w_.click({kWindowWidth / 2, kWindowHeight / 2 + 40});
        w_.steps(40);  // the cooldown
    }
    void clickAndWait(const char* name) {
        w_.click(w_.widget(name));
        w_.steps(2);
    }
    // The dropdown is clicked first so that its list is open when the item is looked up. Options
    // count from 0.
    void choose(const char* dropdown, size_t option) {
        clickAndWait(dropdown);
        w_.click(w_.listItem(option));
        w_.steps(2);
    }

    test::TempDir dataDir_;
    test::WindowDriver w_;  // after the directory: the game goes first
};

TEST_F(PanelsWindowTest, RocketsThePhysicsPanelAndTheOptionsLastAcrossARestart) {
    // Level 2, the cottage: a house that still stands for the second shot.
    if (!open(2)) GTEST_SKIP() << "no window here";

    clickAndWait("ChangeRightWeaponBtn");
    ASSERT_EQ(shownCount(), "100");
    fireAtTheBuilding();
    EXPECT_EQ(shot().projectile()->tag(), "rocket");
    EXPECT_EQ(shownCount(), "99");

    // The mass slider belongs to the sphere's settings.
    clickAndWait("ChangeLeftWeaponBtn");
    clickAndWait("PhysicsOptionBtn");
    ASSERT_TRUE(ui().PhysicsPanel->activeSelf());
    ui::Rect track = w_.rect("MassSlider");
    // The drag has to start on the handle's present place: on a track from 100 to 300 with a
    // normalized value of 0.25 that is x = 150.
    const float handle =
        ui::sliderTrack(track).x0 + (ui::sliderTrack(track).x1 - ui::sliderTrack(track).x0) *
                                        ui().MassSlider->normalizedValue();
    // Ends 50 pixels beyond the track, so the value must stop at the slider's maximum.
    w_.drag(w_.pixel({handle, track.center().y}), w_.pixel({track.max.x + 50, track.center().y}));
    EXPECT_EQ(ui().MassSlider->value(), 20000);
    EXPECT_EQ(ui().MassTextUI->text, "20000");
    clickAndWait("closePhysPanelBtn");
    EXPECT_FALSE(ui().PhysicsPanel->activeSelf());
    fireAtTheBuilding();
    // Fetched after the shot, since the mass is checked on the sphere just fired and not only in
    // the panel.
    GameObject* sphere = shot().projectile();
    ASSERT_EQ(sphere->tag(), "sphere");
    EXPECT_FLOAT_EQ(sphere->get<RigidBody>()->mass(), 20000);

    clickAndWait("MenuButton");
    clickAndWait("optionBtn");
    ASSERT_TRUE(ui().OptionPanel->activeSelf());
    choose("dropdownLanguage", 0);
    EXPECT_EQ(ui().dropdownLanguage->captionText(), "Русский");
    choose("dropdownGraphicsQuality", 0);
    EXPECT_EQ(w_.game->scene().service<platform::Quality>()->level(), 0);
    // The language was switched first, so the quality names must already be in Russian.
    EXPECT_EQ(ui().dropdownGraphicsQuality->captionText(), "Очень низкое");
    clickAndWait("closeOptionsPanelBtn");
    EXPECT_TRUE(ui().MenuPanel->activeSelf());

    // The restart is given neither language nor quality, so the values below can only come from
    // the data directory.
    w_.game.reset();
    ASSERT_TRUE(open(std::nullopt));
    EXPECT_EQ(w_.game->scene().service<text::Localization>()->currentLanguage(), "Russian");
    EXPECT_EQ(w_.game->scene().service<platform::Quality>()->level(), 0);
    EXPECT_EQ(ui().data->BallMass, 20000);
    EXPECT_EQ(ui().data->RocketCount, 99);
    clickAndWait("optionBtn");
    EXPECT_EQ(ui().dropdownLanguage->value(), 0);
    EXPECT_EQ(ui().dropdownGraphicsQuality->value(), 0);
    EXPECT_EQ(ui().MassSlider->value(), 20000);
}

}  // namespace
