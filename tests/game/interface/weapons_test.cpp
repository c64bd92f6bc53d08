// The weapon choice and the rocket supply, through the arrows, the physics
// panel's button and the real shot controller.
#include <gtest/gtest.h>

#include "engine/ads/build_settings.h"
#include "engine/ads/simulated_network.h"
#include "engine/analytics/recorder.h"
#include "panels_fixture.h"

using namespace bf;
using test::PanelsScene;

namespace {

// A missing element, or one without a text part, gives an empty string, so a comparison fails
// instead of crashing. It does not check that the element is visible; shown() is for that.
std::string shownText(PanelsScene& p, const char* name) {
    const ui::UiElement* e = p.element(name);
    return e && e->parts.text ? e->parts.text->text : "";
}
ui::Icon weaponPicture(PanelsScene& p) { return p.ui->selectWeaponImg->sprite.icon; }
// A tap at the centre of the screen meets the building and fires the current weapon.
void tapTheBuilding(PanelsScene& p) { p.tapAt(PanelsScene::kScreen * 0.5f); }

}  // namespace

TEST(WeaponChoice, TheSphereIsChosenByDefault) {
    PanelsScene p;
    p.startLevel();
    EXPECT_EQ(weaponPicture(p), ui::Icon::Sphere);
    EXPECT_TRUE(p.shown("SpheraTMP"));
    EXPECT_FALSE(p.shown("WeaponTypeTMP"));
    EXPECT_TRUE(p.shown("ChangeRightWeaponBtn"));
    EXPECT_FALSE(p.shown("ChangeLeftWeaponBtn"));
    p.tap("PhysicsOptionBtn");
    EXPECT_TRUE(p.shown("SphereOption"));
    EXPECT_FALSE(p.shown("RocketOption"));
    EXPECT_EQ(shownText(p, "Title"), "Ball settings");
}

TEST(WeaponChoice, TheArrowsSwitchWeaponsSaveAtOnceAndReachTheNextShot) {
    PanelsScene p;
    p.startLevel();
    // A first shot with the sphere proves that the rocket further down comes from the arrow and
    // not from the starting state.
    tapTheBuilding(p);
    EXPECT_EQ(p.shot->projectile()->tag(), "sphere");
    p.frames(30);  // the cooldown

    p.tap("ChangeRightWeaponBtn");
    EXPECT_EQ(p.lastClick(), p.ok);
    EXPECT_EQ(p.stored()->WeaponType, "Rocket");
    EXPECT_TRUE(p.shot->changeData);
    EXPECT_EQ(weaponPicture(p), ui::Icon::Rocket);
    EXPECT_EQ(shownText(p, "WeaponTypeTMP"), "100");
    EXPECT_FALSE(p.shown("SpheraTMP"));
    EXPECT_TRUE(p.shown("ChangeLeftWeaponBtn"));
    EXPECT_FALSE(p.shown("ChangeRightWeaponBtn"));
    tapTheBuilding(p);
    EXPECT_EQ(p.shot->projectile()->tag(), "rocket");
    // Firing takes one rocket from the supply and refreshes the label at once, from 100 to 99.
    EXPECT_EQ(shownText(p, "WeaponTypeTMP"), "99");
    p.frames(30);

    // The button has to be visible first, or the check that switching to the sphere hides it would
    // prove nothing.
    p.ui->BuyRocketsBtn->gameObject().setActive(true);  // as if a refill were on offer
    p.tap("ChangeLeftWeaponBtn");
    EXPECT_EQ(p.stored()->WeaponType, "Sphere");
    EXPECT_FALSE(p.shown("WeaponTypeTMP"));
    EXPECT_FALSE(p.shown("BuyRocketsBtn"));
    EXPECT_EQ(weaponPicture(p), ui::Icon::Sphere);
    tapTheBuilding(p);
    EXPECT_EQ(p.shot->projectile()->tag(), "sphere");
}

TEST(WeaponChoice, ThePhysicsPanelShowsTheRocketGroupAndItsName) {
    PanelsScene p([](GameData& d) { d.WeaponType = "Rocket"; }, "Russian");
    p.startLevel();
    p.tap("PhysicsOptionBtn");
    EXPECT_TRUE(p.shown("RocketOption"));
    EXPECT_FALSE(p.shown("SphereOption"));
    EXPECT_EQ(shownText(p, "Title"), "Настройки: Ракета");
    // The weapon's name inside the title comes from this token, so it has to be in the player's
    // language as well.
    EXPECT_EQ(*p.loc->token("WeaponTypeToken"), "Ракета");
}

TEST(RocketSupply, TheLastRocketLeavesNoneAndOneVideoRefillsOnce) {
    PanelsScene p([](GameData& d) {
        d.WeaponType = "Rocket";
        d.RocketCount = 1;
    });
    // The recorder must exist before the reward is granted, or the purchase event would not be
    // counted.
    analytics::Recorder events;
    p.startLevel();
    tapTheBuilding(p);
    EXPECT_EQ(shownText(p, "WeaponTypeTMP"), "0");
    // The last rocket's shot itself raises the need for a refill, without a restart or a change of
    // weapon.
    EXPECT_TRUE(p.ui->buyRocketStatus);
    p.frames(30);
    tapTheBuilding(p);  // none left: nothing flies
    // The tap with an empty supply must leave the count at 0 and not take it to -1.
    EXPECT_EQ(p.ui->data->RocketCount, 0);

    // The network reports shown, finished, closed and clicked for one video.
    for (int i = 0; i < 4; ++i) p.ui->GrantReward(p.ui->selectedLevel);
    // Only the first of the four calls counts: 0 becomes 300, where a grant for each report would
    // give 1200.
    EXPECT_EQ(p.ui->data->RocketCount, 300);
    EXPECT_EQ(shownText(p, "WeaponTypeTMP"), "300");
    EXPECT_FALSE(p.ui->buyRocketStatus);
    EXPECT_TRUE(p.ui->rocketsGranted);
    // The event follows the same rule, one for the video and not one for each report.
    EXPECT_EQ(events.count("buy_rocket"), 1u);
    EXPECT_FALSE(p.shown("BuyRocketsBtn"));
}

TEST(RocketSupply, WithNoRocketsTheButtonWaitsForALoadedVideo) {
    PanelsScene p([](GameData& d) {
        d.WeaponType = "Rocket";
        d.RocketCount = 0;
    });
    EXPECT_TRUE(p.ui->buyRocketStatus);  // already at the start-up, with no video
    p.startLevel();
    // Needing rockets is not enough to show the button; a video must be ready to play too.
    EXPECT_FALSE(p.shown("BuyRocketsBtn"));

    ads::NetworkSettings always;
    // A full fill rate and no delay make the load certain and quick, and the fixed seed keeps the
    // run repeatable.
    always.fillRate = 1;
    always.loadDelaySeconds = 0;
    always.precacheShare = 0;
    always.seed = 1;
    auto& network = ads::useSimulatedNetwork(p.scene, always);
    network.initialize(ads::applicationKey(), ads::kRewardedVideo, false);
    p.frames(3);
    // Without a loaded video the check of the button below would say nothing, so the test stops
    // here.
    ASSERT_TRUE(network.isLoaded(ads::kRewardedVideo));
    p.ui->CheckRocketSupply();  // as the video polling does
    EXPECT_TRUE(p.shown("BuyRocketsBtn"));
}
