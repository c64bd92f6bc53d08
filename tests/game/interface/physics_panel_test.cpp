// The physics panel's sliders, the fragmentation balancing and the time scale,
// through the widgets.
#include <gtest/gtest.h>

#include <array>

#include "engine/platform/culture.h"
#include "panels_fixture.h"

using namespace bf;
using test::PanelsScene;

namespace {

// The order matches parts() and partTexts(), so one index picks both the slider to drag and the
// array entry to check.
const char* const kParts[] = {"partsZeroSlider", "partsOneSlider", "partsTwoSlider",
                              "partsThreeSlider"};

std::array<float, 4> parts(PanelsScene& p) {
    return {p.ui->partsZeroSlider->value(), p.ui->partsOneSlider->value(),
            p.ui->partsTwoSlider->value(), p.ui->partsThreeSlider->value()};
}
std::array<std::string, 4> partTexts(PanelsScene& p) {
    return {p.ui->partsZeroValue->text, p.ui->partsOneValue->text, p.ui->partsTwoValue->text,
            p.ui->partsThreeValue->text};
}

}  // namespace

TEST(PhysicsPanel, SlidersWriteTheRecordAndClosingSavesForTheNextShot) {
    PanelsScene p;
    p.startLevel();
    p.tap("PhysicsOptionBtn");
    EXPECT_EQ(p.lastClick(), p.ok);
    EXPECT_FALSE(p.shown("PhysicsOptionBtn"));
    p.dragSlider("MassSlider", 12000);
    EXPECT_EQ(p.ui->data->BallMass, 12000);
    EXPECT_EQ(p.ui->MassTextUI->text, "12000");
    EXPECT_EQ(p.stored()->BallMass, 5000);  // not saved while the panel is open
    // Cleared by hand, so that the true value checked below can come only from closing the panel.
    p.shot->changeData = false;
    p.tap("closePhysPanelBtn");
    EXPECT_EQ(p.lastClick(), p.close);
    EXPECT_FALSE(p.shown("PhysicsPanel"));
    EXPECT_TRUE(p.shown("PhysicsOptionBtn"));
    EXPECT_EQ(p.stored()->BallMass, 12000);
    EXPECT_TRUE(p.shot->changeData);
    // The shot is fired after the panel has closed, and the mass of its body shows that the new
    // value got past the record into the physics.
    p.tapAt(PanelsScene::kScreen * 0.5f);
    EXPECT_FLOAT_EQ(p.shot->projectile()->get<RigidBody>()->mass(), 12000);
}

TEST(PhysicsPanel, SliderNamesPickTheirFieldAndUnknownOnesChangeNothing) {
    PanelsScene p;
    // Setting the slider without a notification leaves the record alone, so the change below comes
    // from the SliderValChange call, whose name argument picks the field.
    p.ui->RocketAccelerationSlider->setValueWithoutNotify(1.5f);
    p.ui->SliderValChange("rocketAcceleration");
    EXPECT_EQ(p.ui->data->Acceleration, 1.5f);
    EXPECT_EQ(p.ui->RocketAccelerationTextUI->text, "1.5");

    // The slider now holds 9000 while the record still holds the old mass. A name matched too
    // loosely would copy that value across and show up as a difference.
    p.ui->MassSlider->setValueWithoutNotify(9000);
    const GameData before = *p.ui->data;
    const std::string text = p.ui->MassTextUI->text;
    for (const char* name : {"Mass", "acceleration", "", "rocketMass"}) p.ui->SliderValChange(name);
    EXPECT_EQ(*p.ui->data, before);
    EXPECT_EQ(p.ui->MassTextUI->text, text);
}

TEST(PhysicsPanel, NumbersFollowTheCulture) {
    // The culture has to be in place before the scene is built, because the texts are read
    // straight after construction.
    platform::setCurrentCulture(platform::NumberCulture{",", " "});
    PanelsScene p;
    EXPECT_EQ(p.ui->RocketAccelerationTextUI->text, "0,2");
    // The space given as the second separator does not appear: thousands are written without
    // grouping.
    EXPECT_EQ(p.ui->MassTextUI->text, "5000");
    // The culture outlives the scene, so it is put back here or later tests would read their
    // numbers with a comma.
    platform::setCurrentCulture(std::nullopt);
}

TEST(PhysicsPanel, TheTimeScaleSliderSlowsTheGameUntilTheLevelIsLeft) {
    PanelsScene p;
    p.startLevel();
    p.tap("PhysicsOptionBtn");
    p.dragSlider("TimeScaleSlider", 0.25f);
    EXPECT_FLOAT_EQ(p.scene.time().timeScale, 0.25f);
    p.tap("closePhysPanelBtn");
    double before = p.scene.time().time;
    p.frames(10);
    // Ten frames of 0.02 s at a quarter of the speed add 0.05 s of game time, so closing the panel
    // keeps the scale.
    EXPECT_NEAR(p.scene.time().time - before, 10 * 0.02 * 0.25, 1e-6);
    p.ui->GoToMenu();
    EXPECT_EQ(p.scene.time().timeScale, 1);
    // Leaving resets the scene's scale only; the slider keeps the player's choice.
    EXPECT_FLOAT_EQ(p.ui->TimeScaleSlider->value(), 0.25f);
}

TEST(PhysicsPanel, ClosingItBringsTheFrameCounterBack) {
    PanelsScene p([](GameData& d) { d.OptionFPS = true; });
    p.startLevel();
    EXPECT_TRUE(p.shown("FPSGO"));
    p.tap("PhysicsOptionBtn");
    EXPECT_FALSE(p.shown("FPSGO"));
    p.tap("closePhysPanelBtn");
    EXPECT_TRUE(p.shown("FPSGO"));
}

TEST(Fragmentation, TheOtherSlidersMakeRoomInTurn) {
    struct Case {
        int moved;
        float to;
        std::array<float, 4> after;
        int turnAfter;
    } cases[] = {
        {0, 80, {80, 15, 5, 0}, 0},
        {3, 0, {67, 22, 11, 0}, 2},
    };
    for (const Case& c : cases) {
        // Each case needs its own scene, since both the shares and partsTurn carry over from one
        // move to the next.
        PanelsScene p;
        p.openOptions();
        p.dragSlider(kParts[c.moved], c.to);
        EXPECT_EQ(parts(p), c.after) << c.moved;
        EXPECT_EQ(p.ui->partsTurn, c.turnAfter) << c.moved;
        std::array<std::string, 4> texts;
        for (int i = 0; i < 4; ++i) texts[size_t(i)] = std::to_string(int(c.after[size_t(i)]));
        EXPECT_EQ(partTexts(p), texts) << c.moved;
    }
}

TEST(Fragmentation, AnUnchangedValueRefreshesNothing) {
    PanelsScene p;
    p.openOptions();
    // A marker that a refresh would overwrite. The drag below goes to 20, the value the slider
    // already has.
    p.ui->partsOneValue->text = "untouched";
    p.dragSlider("partsOneSlider", 20);
    EXPECT_EQ(parts(p), (std::array<float, 4>{65, 20, 10, 5}));
    EXPECT_EQ(p.ui->partsOneValue->text, "untouched");
}

TEST(Fragmentation, TheMovedSliderStaysAndEveryShareStaysInItsBounds) {
    PanelsScene p;
    p.openOptions();
    // The moves build on each other. After the first, part 0 holds everything, so the second must
    // take all 100 from it alone while the empty parts stay at 0; the third then sets a slider
    // that is already at 0.
    const std::pair<int, float> moves[] = {{0, 100}, {1, 100}, {2, 0}, {3, 60},
                                           {0, 0},   {2, 90},  {1, 3}};
    for (auto [moved, to] : moves) {
        p.dragSlider(kParts[moved], to);
        auto v = parts(p);
        EXPECT_EQ(v[size_t(moved)], to) << moved << " to " << to;
        EXPECT_EQ(v[0] + v[1] + v[2] + v[3], 100) << moved << " to " << to;
        for (float x : v) EXPECT_TRUE(x >= 0 && x <= 100) << x;
    }
}
