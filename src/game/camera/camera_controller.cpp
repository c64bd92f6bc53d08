#include "game/camera/camera_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "game/interface/ui_controller.h"

namespace bf {
namespace {
constexpr float kWheelPinch = 0.25f;
}

void CameraController::StopMove() {
    rotateLeft = rotateRight = rotateTop = rotateBottom = zoomIn = zoomOut = false;
}

void CameraController::onStart() {
    if (auto* input = scene()->service<Input>()) {
        Vec2 size = input->screenSize();
        screenWidth = size.x;
        screenHeight = size.y;
    }
    uiController = uiControllerGO ? uiControllerGO->get<UiController>() : nullptr;
    if (UiController* ui = uiController.get()) data = ui->data;
}

void CameraController::moveForward(float d) {
    GameObject& cam = gameObject();
    cam.setPosition(cam.position() + cam.forward() * d);
}

void CameraController::turnVertical(Vec3 axis, float degrees) {
    if (GameObject* v = cameraRotationVertical.get())
        v->rotateAround(midlePoint ? midlePoint->position() : v->position(), axis, degrees);
}

void CameraController::followArrowKeys(const Input& input) {
    // The arrow keys are held controls like the on-screen ones: down starts the
    // turn, up stops that turn only.
    struct Arrow {
        Key key;
        bool& flag;
    };
    const Arrow arrows[] = {{Key::Left, rotateLeft},
                            {Key::Right, rotateRight},
                            {Key::Up, rotateTop},
                            {Key::Down, rotateBottom}};
    for (auto& a : arrows) {
        if (input.pressed(a.key))
            a.flag = true;
        else if (!input.held(a.key) && arrowsHeld_[size_t(a.key)])
            a.flag = false;
        arrowsHeld_[size_t(a.key)] = input.held(a.key);
    }
}

void CameraController::onUpdate() {
    if (const auto* input = scene()->service<Input>()) followArrowKeys(*input);
    GameObject* centre = midlePoint.get();
    GameObject* vertical = cameraRotationVertical.get();
    GameObject* horizontal = cameraRotationHorizontal.get();
    if (!centre || !vertical || !horizontal) return;
    GameObject& cam = gameObject();
    const float dt = scene()->time().unscaledDeltaTime;

    rigPitch = vertical->rotation().eulerAngles().x;
    cameraDistance = distance(centre->position(), cam.position());
    const Vec3 camRight = cam.right();

    if (rigPitch > 88 && rigPitch < 200) {
        turnVertical(-camRight, 2 * dt);
        rotateTop = false;
    }
    if (rigPitch > 300 && rigPitch <= 358.5f) {
        turnVertical(camRight, 2 * dt);
        rotateBottom = false;
    }
    if (cameraDistance < minCameraZoom) {
        moveForward(-4 * dt);
        zoomIn = false;
    }
    if (cameraDistance > maxCameraZoom) {
        moveForward(4 * dt);
        zoomOut = false;
    }
    if (zoomIn) moveForward(speedRotation * dt);
    if (zoomOut) moveForward(-speedRotation * dt);
    if (rotateLeft) horizontal->rotateAround(centre->position(), Vec3::up(), speedRotation * dt);
    if (rotateRight) horizontal->rotateAround(centre->position(), -Vec3::up(), speedRotation * dt);
    if (rotateTop && ((rigPitch >= 0 && rigPitch <= 88) || (rigPitch >= 340 && rigPitch <= 360)))
        turnVertical(camRight, speedRotation * dt);
    if (rotateBottom && (rigPitch <= 88 || (rigPitch > 358 && cameraDistance < 100)))
        turnVertical(-camRight, speedRotation * dt);
}

void CameraController::onLateUpdate() {
    // The interface replaces its record when it loads it again; follow the one it holds now.
    if (UiController* ui = uiController.get()) data = ui->data;
    if (auto* events = scene()->service<ui::EventSystem>(); events && events->currentSelected())
        return;
    if (data && data->OptionJoystick) return;
    auto* input = scene()->service<Input>();
    GameObject* centre = midlePoint.get();
    if (!input || !centre) return;
    const float dt = scene()->time().unscaledDeltaTime;

    if (input->touchCount() == 1) {
        if (input->touch(0).phase == TouchPhase::Began) {
            dragStartTouch = input->touch(0);
            dragStartYaw = yaw;
            dragStartPitch = pitch;
        }
        if (input->touch(0).phase == TouchPhase::Moved) {
            float dx = 0, dy = 0;
            if (rebaseDrag) {
                dragTouch = dragStartTouch = input->touch(0);
                rebaseDrag = false;
                dragStartYaw = yaw;
                dragStartPitch = pitch;
            } else {
                dragTouch = input->touch(0);
                dx = dragTouch.position.x - dragStartTouch.position.x;
                dy = dragTouch.position.y - dragStartTouch.position.y;
            }
            yaw = dragStartYaw + dx * 360 / screenWidth;
            pitch = dragStartPitch + dy * -90 / screenHeight;
            centre->setRotation(Quat::euler(pitch, yaw, 0));
            if (pitch < -39) {
                pitch = -39;
                centre->setRotation(Quat::euler(pitch, yaw, 0));
            }
            if (pitch > 39) {
                pitch = 39;
                centre->setRotation(Quat::euler(pitch, yaw, 0));
            }
            if (yaw > 360)
                yaw -= 360;
            else if (yaw < -360)
                yaw += 360;
        }
    }

    if (input->touchCount() == 2) {
        fingerOne = input->touch(0).position;
        fingerTwo = input->touch(1).position;
        if (input->touch(1).phase == TouchPhase::Ended ||
            input->touch(0).phase == TouchPhase::Ended) {
            rebaseDrag = rebasePinch = true;
            return;
        }
        if (rebasePinch) {
            previousFingerOne = fingerOne;
            previousFingerTwo = fingerTwo;
            rebasePinch = false;
        }
        GameObject& cam = gameObject();
        cameraDistance = distance(centre->position(), cam.position());
        fingerDistance = (fingerOne - fingerTwo).length();
        previousFingerDistance = (previousFingerOne - previousFingerTwo).length();
        if (previousFingerDistance > 0) {
            float ratio = fingerDistance * 100 / previousFingerDistance;
            pinchFactor = std::fabs(ratio - 100) / 100;
        }
        if (fingerDistance > previousFingerDistance && cameraDistance > minCameraZoom &&
            pinchFactor > 0)
            moveForward(speedZoom * pinchFactor * dt);
        if (fingerDistance < previousFingerDistance && cameraDistance < maxCameraZoom &&
            pinchFactor > 0)
            moveForward(-speedZoom * pinchFactor * dt);
        previousFingerOne = fingerOne;
        previousFingerTwo = fingerTwo;
    }

    // A desktop has no second finger: each wheel step is a pinch of kWheelPinch.
    auto* events = scene()->service<ui::EventSystem>();
    float wheel = input->wheel();
    if (wheel != 0 && input->touchCount() == 0 && !(events && events->wheelOverUi())) {
        GameObject& cam = gameObject();
        cameraDistance = distance(centre->position(), cam.position());
        float factor = std::fabs(wheel) * kWheelPinch;
        if (wheel > 0 && cameraDistance > minCameraZoom) moveForward(speedZoom * factor * dt);
        if (wheel < 0 && cameraDistance < maxCameraZoom) moveForward(-speedZoom * factor * dt);
    }
}

}  // namespace bf
