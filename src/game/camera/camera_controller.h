#pragma once
// The orbit camera of a level: one-finger drags turn the rig's centre, a
// two-finger pinch zooms, held on-screen controls turn and zoom at a steady
// rate, and limits ease the tilt and the distance back into range. Runs on
// real frame time, so slow motion never slows the camera.
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "game/state/game_data.h"

namespace bf {

class UiController;

class CameraController : public Behaviour<CameraController> {
public:
    Ref<GameObject> midlePoint;
    Ref<GameObject> uiControllerGO;
    Ref<GameObject> cameraRotationHorizontal;
    Ref<GameObject> cameraRotationVertical;
    float speedRotation = 30;
    float speedZoom = 1800;
    float maxCameraZoom = 150;
    float minCameraZoom = 15;

    bool rotateLeft = false, rotateRight = false, rotateTop = false, rotateBottom = false;
    bool zoomIn = false, zoomOut = false;
    bool rebaseDrag = false, rebasePinch = false;
    float yaw = 0, pitch = 0;
    float dragStartYaw = 0, dragStartPitch = 0;
    Touch dragStartTouch, dragTouch;
    float screenWidth = 0, screenHeight = 0;
    Vec2 fingerOne, fingerTwo, previousFingerOne, previousFingerTwo;
    float fingerDistance = 0, previousFingerDistance = 0;
    float pinchFactor = 0;
    float rigPitch = 0;
    float cameraDistance = 0;
    std::shared_ptr<GameData> data;
    Ref<UiController> uiController;

    void RotateLeft() { rotateLeft = true; }
    void RotateRight() { rotateRight = true; }
    void RotateTop() { rotateTop = true; }
    void RotateBottom() { rotateBottom = true; }
    void CameraPlus() { zoomIn = true; }
    void CameraMinus() { zoomOut = true; }
    void StopMove();

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    void followArrowKeys(const Input& input);
    void moveForward(float distance);
    void turnVertical(Vec3 axis, float degrees);

    std::array<bool, size_t(Key::Count)> arrowsHeld_{};
};

}  // namespace bf
