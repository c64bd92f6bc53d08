/*
 * Builds the frame-rate reading and the joystick on one canvas and hands both to the UiController.
 * Stick movement reaches the camera through a listener that calls steer(), which turns the stick's
 * lean into the same controls the hold buttons use. `main.ui` must be set, but the camera may be
 * absent.
 */
#include "game/scene/hud.h"

#include "engine/ui/build.h"
#include "engine/ui/frame_rate_counter.h"
#include "engine/ui/joystick.h"
#include "game/camera/camera_controller.h"
#include "game/interface/ui_controller.h"

namespace bf {
namespace {

using ui::UiRect;

// Past this share of its reach the stick holds a camera control.
constexpr float kDeadZone = 0.35f;

// The stick holds the camera's turn and tilt controls for the way it leans.
void steer(CameraController& cc, Vec2 v) {
    // Stopping first drops the controls held for the previous lean, so a stick back inside the
    // dead zone ends the movement. The axes are tested separately: (0.5, -0.6) turns right and
    // tilts down together, while (0.2, 0.3) just stops.
    cc.StopMove();
    if (v.x < -kDeadZone) cc.RotateLeft();
    if (v.x > kDeadZone) cc.RotateRight();
    if (v.y > kDeadZone) cc.RotateTop();
    if (v.y < -kDeadZone) cc.RotateBottom();
}

}  // namespace

void buildHud(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    GameObject& root = ui::createCanvas(scene, "Hud", 20).gameObject();

    auto& fps = ui::createPanel(root, "FPSGO", UiRect::anchored({1, 1}, {-36, -172}, {200, 64}));
    // Keeps the panel from taking presses meant for what lies under it.
    fps.raycastTarget = false;
    auto& reading = ui::createText(fps.gameObject(), "Reading", UiRect::stretch(), "", 32);
    reading.bold = true;
    reading.gameObject().add<ui::FrameRateCounter>();
    ui.FPSGO = fps.gameObject();

    GameObject& stick =
        ui::createElement(root, "JoystickGO", UiRect::anchored({0, 0}, {60, 60}, {300, 300}));
    auto& base = ui::createImage(stick, "Base", UiRect::stretch(), {});
    base.color = ui::Color32(255, 255, 255, 60);
    // Half of the 300 side, which makes the square a circle; the knob does the same with 65 of
    // 130.
    base.cornerRadius = 150;
    auto& knob =
        ui::createImage(stick, "Knob", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {130, 130}), {});
    knob.color = ui::Color32(255, 255, 255, 200);
    knob.cornerRadius = 65;
    // A press on the knob passes through to the base beneath it.
    knob.raycastTarget = false;
    auto& joystick = stick.add<ui::Joystick>();
    joystick.knob = knob.gameObject();
    // Without a camera controller the stick is still built and handed over, but moves nothing.
    if (main.camera)
        if (auto* cc = main.camera->get<CameraController>()) {
            Ref<CameraController> ref(*cc);
            joystick.onValueChanged.addListener([ref](Vec2 v) {
                if (CameraController* c = ref.get()) steer(*c, v);
            });
        }
    ui.JoystickGO = stick;

    // The two parts are hidden rather than the canvas, so that either can be shown without the
    // other.
    fps.gameObject().setActive(false);
    stick.setActive(false);
}

}  // namespace bf
