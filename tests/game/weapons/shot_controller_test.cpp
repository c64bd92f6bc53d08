/*
 * Feeds scripted touches to the shot controller and checks which gestures fire, what flies and how
 * hard it is pushed. Firing starts a cooldown, so readyToShoot turning false is the sign that a
 * shot went off, and tests that shoot twice run 30 frames in between to let it end. The controller
 * works from a record it has already loaded, which is why a weapon change needs changeData to take
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/ui/build.h"
#include "engine/ui/button.h"
#include "weapons_fixture.h"

using namespace bf;
using test::WeaponsScene;

TEST(ShotController, ASingleStillTapFiresTheSphereAtTheHitPoint) {
    WeaponsScene w;
    w.tap();
    EXPECT_FALSE(w.shot->readyToShoot());
    GameObject* sphere = w.shot->projectile();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->tag(), "sphere");
    EXPECT_TRUE(sphere->activeSelf());
    EXPECT_FLOAT_EQ(sphere->localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(sphere->get<RigidBody>()->mass(), 5000.0f);
    // direction = hit - launch point (2 m below the camera), not normalised.
    EXPECT_NEAR(w.shot->direction.z, 39.5f, 0.05f);
    EXPECT_NEAR(w.shot->direction.y, 2.0f, 0.05f);
    // The cooldown runs in game time.
    w.frames(24);
    EXPECT_FALSE(w.shot->readyToShoot());
    w.frames(2);
    EXPECT_TRUE(w.shot->readyToShoot());
}

TEST(ShotController, TouchGestures) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get their scene as an
        // argument.
        void (*gesture)(WeaponsScene&);
        bool fires;
    };
    const Case cases[] = {
        {"two touches lifted together", [](WeaponsScene& w) {
             w.script->down(1, {500, 300});
             w.script->down(2, {600, 300});
             w.frames(1);
             // Both fingers lift in the same frame, so neither counts as a single touch.
             w.script->up(1, {500, 300});
             w.script->up(2, {600, 300});
             w.frames(1);
         }, false},
        {"the last finger of a two-finger gesture is a tap", [](WeaponsScene& w) {
             w.script->down(1, {500, 300});
             w.script->down(2, {600, 300});
             w.frames(1);
             w.script->up(2, {600, 300});
             w.frames(2);
             // By now this finger has been alone for two frames. Only the touches present at the
             // lift matter, not how the gesture began.
             w.script->up(1, {500, 300});
             w.frames(1);
         }, true},
        {"moving when lifted is a drag", [](WeaponsScene& w) {
             w.script->down(1, {500, 300});
             w.frames(1);
             // The position jumps by 20 in the very frame of the lift, and that makes it a drag.
             w.script->up(1, {520, 300});
             w.frames(1);
         }, false},
        {"moved earlier, still in the last frame", [](WeaponsScene& w) {
             w.script->down(1, {400, 300});
             w.frames(1);
             w.script->move(1, {500, 300});
             w.frames(1);
             // Lifted where the previous frame left it, so the earlier travel of 100 no longer
             // counts.
             w.script->up(1, {500, 300});
             w.frames(1);
         }, true},
        {"a tap into the sky hits nothing", [](WeaponsScene& w) { w.tap({500, 590}); }, false},
    };
    for (auto& c : cases) {
        WeaponsScene w;
        c.gesture(w);
        EXPECT_EQ(!w.shot->readyToShoot(), c.fires) << c.what;
    }
}

// Leaving a level right after a shot switches the camera off mid-cooldown.
TEST(ShotController, SwitchedOffMidCooldownItShootsWhenBackOn) {
    WeaponsScene w;
    w.tap();
    ASSERT_FALSE(w.shot->readyToShoot());
    // Deactivating the whole object interrupts the cooldown, and the controller must still be
    // ready once the object is back.
    w.cam->setActive(false);
    w.frames(60);
    w.cam->setActive(true);
    w.frames(1);
    w.tap();
    EXPECT_FALSE(w.shot->readyToShoot());  // fired, and cooling down again
    w.frames(20);
    EXPECT_FALSE(w.shot->readyToShoot());
    // Only the component switched off: the cooldown runs on and ends in its time.
    w.shot->setEnabled(false);
    w.shot->setEnabled(true);
    EXPECT_FALSE(w.shot->readyToShoot());
    // With the 20 frames above this makes 30, enough for the cooldown from the second shot. One
    // restarted by the switching would still be running.
    w.frames(10);
    EXPECT_TRUE(w.shot->readyToShoot());
}

TEST(ShotController, ASelectedElementBlocksTheTap) {
    WeaponsScene w;
    auto& button = w.scene.create("button").add<ui::Button>();
    w.script->down(1, {500, 300});
    w.frames(1);
    // The element becomes selected between press and lift, so it is the state at the lift that
    // blocks the shot.
    w.scene.service<ui::EventSystem>()->setSelected(&button);
    w.script->up(1, {500, 300});
    w.frames(1);
    EXPECT_TRUE(w.shot->readyToShoot());
}

TEST(ShotController, ATapOnAPanelBelongsToTheInterface) {
    WeaponsScene w;
    auto& canvas = ui::createCanvas(w.scene, "dialog");
    // The panel stretches over the whole canvas, so the tap lands on it wherever it falls.
    ui::createPanel(canvas.gameObject(), "backdrop", ui::UiRect::stretch());
    w.tap();
    EXPECT_TRUE(w.shot->readyToShoot());
}

TEST(ShotController, RocketCountRules) {
    WeaponsScene w;
    w.chooseWeapon("Rocket");
    w.ui->data->RocketCount = 1;
    w.tap();
    EXPECT_FALSE(w.shot->readyToShoot());  // the last rocket flies
    EXPECT_EQ(w.ui->data->RocketCount, 0);
    // Using up the last rocket already raises the flag; it does not wait for a tap with none left.
    EXPECT_TRUE(w.ui->buyRocketStatus);
    EXPECT_EQ(w.ui->WeaponTypeTMP->text, "0");
    EXPECT_FLOAT_EQ(w.shot->rocketSize, 1.8f);
    EXPECT_FLOAT_EQ(w.shot->rocketSizeGO, 1.4f);
    EXPECT_FLOAT_EQ(w.shot->projectile()->get<RigidBody>()->mass(), 900.0f);
    w.frames(30);
    // Cleared by hand to show that the tap without rockets raises it again.
    w.ui->buyRocketStatus = false;
    w.tap();
    EXPECT_TRUE(w.shot->readyToShoot());  // none left: nothing fired
    EXPECT_TRUE(w.ui->buyRocketStatus);
    EXPECT_EQ(w.ui->data->RocketCount, 0);
}

TEST(ShotController, WeaponChangesReachItOnlyWithChangeData) {
    WeaponsScene w;
    w.tap();
    EXPECT_EQ(w.shot->projectile()->tag(), "sphere");
    w.frames(30);
    auto r = GameData::Load();
    r->WeaponType = "Rocket";
    GameData::Save(*r);
    w.tap();  // changeData is clear: the loaded record still says sphere
    EXPECT_EQ(w.shot->projectile()->tag(), "sphere");
    w.frames(30);
    // The flag makes the next tap load the saved record, after which the controller clears it.
    w.shot->changeData = true;
    w.tap();
    EXPECT_EQ(w.shot->projectile()->tag(), "rocket");
    EXPECT_FALSE(w.shot->changeData);
}

TEST(ShotController, AFarHitPushesHarderThanANearOne) {
    auto launchSpeed = [](float wallDistance) {
        WeaponsScene w;
        w.wall->setPosition({0, 10, wallDistance});
        // Lets the moved wall take its new place before the tap aims at it.
        w.frames(1);
        w.tap();
        w.frames(1);  // the force acts in the next physics step
        return w.shot->projectile()->get<RigidBody>()->velocity().length();
    };
    float nearSpeed = launchSpeed(20), farSpeed = launchSpeed(80);
    // The push grows with the unnormalised aim, about 19.5 m against 79.5 m, a ratio of roughly
    // 4.1; 3.5 leaves some margin.
    EXPECT_GT(farSpeed, 3.5f * nearSpeed);
    // dv = F dt / m with F = direction x 400000: 1.6 m/s per metre of aim.
    EXPECT_NEAR(farSpeed, 79.5f * 1.6f, 3.0f);
}
