#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/camera/camera_controller.h"
#include "game/interface/ui_controller.h"

using namespace bf;

namespace {
// The orbit rig at the origin, the camera 50 units in front of the centre.
struct Rig {
    Scene scene;
    ScriptedInput* script;
    GameObject* centre;
    GameObject* horizontal;
    GameObject* vertical;
    GameObject* cam;
    CameraController* cc;
    UiController* ui;

    Rig() {
        script = &useScriptedInput(scene, {1000, 500});
        scene.setService(std::make_unique<ui::EventSystem>());
        GameObject& uiObj = scene.create("interface");
        ui = &uiObj.add<UiController>();
        centre = &scene.create("midlePoint");
        horizontal = &centre->createChild("h");
        vertical = &horizontal->createChild("v");
        cam = &vertical->createChild("camera");
        cam->setLocalPosition({0, 0, -50});
        cc = &cam->add<CameraController>();
        cc->midlePoint = *centre;
        cc->uiControllerGO = uiObj;
        cc->cameraRotationHorizontal = *horizontal;
        cc->cameraRotationVertical = *vertical;
        cc->speedRotation = 30;
        cc->speedZoom = 1000;
        cc->minCameraZoom = 20;
        cc->maxCameraZoom = 100;
        frame();
    }
    void frame(float dt = 0.1f) { scene.frame(dt); }
    float distanceToCentre() const { return distance(cam->position(), centre->position()); }
    float tilt() const { return vertical->rotation().eulerAngles().x; }
};
}  // namespace

TEST(CameraController, FirstDragReplacesTheCentreRotationAndClampsPitch) {
    Rig r;
    r.centre->setRotation(Quat::euler(0, 77, 0));
    r.script->down(1, {500, 250});
    r.frame();
    r.script->move(1, {750, 250});  // a quarter of the width: 90 degrees
    r.frame();
    EXPECT_NEAR(r.centre->eulerAngles().y, 90, 0.01);
    EXPECT_NEAR(r.cc->yaw, 90, 0.01);
    r.script->move(1, {750, 0});  // half the height upwards... downwards: +45, clamped to 39
    r.frame();
    EXPECT_FLOAT_EQ(r.cc->pitch, 39);
    EXPECT_NEAR(r.centre->eulerAngles().x, 39, 0.01);
    r.script->move(1, {750, 500});
    r.frame();
    EXPECT_FLOAT_EQ(r.cc->pitch, -39);
}

TEST(CameraController, TouchesAreIgnoredWithTheJoystickOrASelectedElement) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        Rig r;
        GameObject& b = r.scene.create("button");
        auto& button = b.add<ui::Button>();
        if (blocker == 0) r.cc->data->OptionJoystick = true;
        r.script->down(1, {500, 250});
        r.frame();
        // Selected after the press, which would otherwise clear the selection.
        if (blocker == 1) r.scene.service<ui::EventSystem>()->setSelected(&button);
        r.script->move(1, {900, 250});
        r.frame();
        EXPECT_NEAR(r.centre->eulerAngles().y, 0, 1e-3) << blocker;
        // Hold controls still work.
        r.cc->RotateLeft();
        r.frame();
        EXPECT_GT(angleBetween(r.horizontal->rotation(), Quat::identity()), 1.0f) << blocker;
    }
}

TEST(CameraController, FollowsTheRecordTheInterfaceHoldsNow) {
    Rig r;
    // The interface loads its record again (say after the age gate): the joystick option is on there.
    auto reloaded = std::make_shared<GameData>();
    reloaded->OptionJoystick = true;
    r.ui->data = reloaded;
    r.script->down(1, {500, 250});
    r.frame();
    r.script->move(1, {900, 250});
    r.frame();
    EXPECT_NEAR(r.centre->eulerAngles().y, 0, 1e-3);
    EXPECT_EQ(r.cc->data, reloaded);
}

TEST(CameraController, FirstPinchOnlyTakesReferencesThenZooms) {
    Rig r;
    r.cc->rebasePinch = false;  // as after creation
    float d0 = r.distanceToCentre();
    r.script->down(1, {400, 250});
    r.script->down(2, {600, 250});
    r.frame();
    EXPECT_FLOAT_EQ(r.distanceToCentre(), d0);  // previous fingers at (0, 0): no step
    EXPECT_FLOAT_EQ(r.cc->pinchFactor, 0);
    r.script->move(1, {300, 250});
    r.script->move(2, {700, 250});  // spread from 200 to 400 pixels
    r.frame(0.01f);
    EXPECT_NEAR(r.cc->pinchFactor, 1.0f, 1e-5);
    EXPECT_NEAR(r.distanceToCentre(), d0 - 1000 * 1.0f * 0.01f, 1e-3);
    // Lifting a finger rebases both gestures.
    r.script->up(2, {700, 250});
    r.frame();
    EXPECT_TRUE(r.cc->rebaseDrag);
    EXPECT_TRUE(r.cc->rebasePinch);
}

TEST(CameraController, ZoomControlsMoveAtSpeedRotationAndLimitsPushBack) {
    Rig r;
    float d0 = r.distanceToCentre();
    r.cc->CameraPlus();
    r.frame(0.5f);
    EXPECT_NEAR(r.distanceToCentre(), d0 - 30 * 0.5f, 1e-3);
    r.cc->StopMove();
    // Too far: eased back at 4 units a second, and zooming out is released.
    r.cam->setLocalPosition({0, 0, -120});
    r.cc->CameraMinus();
    r.frame(0.5f);
    EXPECT_FALSE(r.cc->zoomOut);
    EXPECT_NEAR(r.distanceToCentre(), 120 - 4 * 0.5f, 1e-3);
    // Too near likewise.
    r.cam->setLocalPosition({0, 0, -10});
    r.cc->CameraPlus();
    r.frame(0.5f);
    EXPECT_FALSE(r.cc->zoomIn);
    EXPECT_NEAR(r.distanceToCentre(), 10 + 4 * 0.5f, 1e-3);
}

TEST(CameraController, TiltLimitsAndTheirEasing) {
    Rig r;
    r.cc->RotateTop();
    for (int i = 0; i < 40; ++i) r.frame(0.1f);  // 30 degrees a second
    EXPECT_FALSE(r.cc->rotateTop);                 // cleared once past 88
    float steep = r.tilt();
    EXPECT_GT(steep, 88);
    EXPECT_LT(steep, 92);
    r.frame(1.0f);                                 // eased back at 2 degrees a second
    EXPECT_NEAR(r.tilt(), steep - 2, 0.05);

    Rig low;
    low.vertical->setRotation(Quat::euler(-10, 0, 0));  // 350: below level
    low.frame(1.0f);
    EXPECT_NEAR(low.tilt(), 352, 0.05);
    // Nearer than 100 units the bottom control goes on below level down to 358.
    Rig near;
    near.cc->RotateBottom();
    near.frame(0.05f);  // 1.5 degrees down
    EXPECT_NEAR(near.tilt(), 358.5f, 0.05);
    EXPECT_TRUE(near.cc->rotateBottom);
    for (int i = 0; i < 5; ++i) near.frame(0.05f);
    EXPECT_FALSE(near.cc->rotateBottom);  // released by the easing below 358.5
    EXPECT_GT(near.tilt(), 356.5f);
}
