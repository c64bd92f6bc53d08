/*
 * Builds the physics window as a hidden canvas: a backdrop, then a window with one group of
 * sliders for the sphere, one for the rocket and a shared time scale row under both. The sliders
 * are stored in the UiController as Refs and report back through listeners, the six weapon ones by
 * a name string. main.ui must be set, and the control panel must already exist for the opening
 * button to be made.
 */
#include "game/scene/physics_panel.h"

#include <string>

#include "game/interface/ui_controller.h"
#include "game/scene/settings_rows.h"

namespace bf {
namespace {

using ui::UiRect;

// Ranges and steps a player can feel; the defaults of the record lie inside.
constexpr rows::Range kMass{500, 20000, 100};  // kg
constexpr rows::Range kForce{5, 100, 1};       // the shot controller uses whole numbers
constexpr rows::Range kSize{1, 6, 0.1f};
constexpr rows::Range kRocketSizeRange{1, 10, 0.5f};
constexpr rows::Range kRocketSpeed{5, 100, 1};
constexpr rows::Range kRocketAcceleration{0, 2, 0.05f};
constexpr rows::Range kTimeScale{0.1f, 1, 0.05f};

constexpr Vec2 kPhysicsWindow{1180, 680};
constexpr float kFirstRow = rows::kWindowTitle;

// The name is copied into a string the listener owns, and tells SliderValChange which slider
// moved. The Ref is checked at each change, so nothing is called once the controller is gone.
void bindSlider(ui::Slider& s, UiController& ui, const char* name) {
    Ref<UiController> ref(ui);
    std::string n = name;
    s.onValueChanged.addListener([ref, n](float) {
        if (UiController* u = ref.get()) u->SliderValChange(n);
    });
}

// One group of three slider rows; returns the group's object.
GameObject& group(GameObject& window, const char* name) {
    // Three rows of 96 and the two gaps of 20 between them: 3 * 116 - 20 = 328. Both groups get
    // this same place in the window, so showing them together would overlap their rows.
    return ui::createElement(
        window, name,
        rows::span(0, 0, kFirstRow, rows::kPitch * 3 - (rows::kPitch - rows::kHeight)));
}

}  // namespace

void buildPhysicsPanel(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    Ref<UiController> ref(ui);
    GameObject& root = ui::createCanvas(scene, "PhysicsPanel", 10).gameObject();
    root.setActive(false);  // built hidden: its texts wait for their tokens until shown
    // Presses beside the window must neither shoot nor turn the camera: a control
    // under them keeps the interface selected.
    auto& blocker = ui::createButton(root, "Backdrop", UiRect::stretch(), "");
    blocker.color = ui::Color32(0, 0, 0, 90);
    blocker.cornerRadius = 0;

    GameObject& w =
        rows::window(root, kPhysicsWindow, "PhysicsSettings", "closePhysPanelBtn", ui.closePhysPanelBtn);

    const GameData defaults;
    GameObject& sphere = group(w, "SphereOption");
    ui::Text* text = nullptr;
    // Row tops count from the group, not the window: 0, 116 and 232. Each call that is given
    // `text` overwrites it, so a value text is stored before the next row is built.
    ui.MassSlider = rows::slider(sphere, "MassSlider", "Mass", 0, kMass, defaults.BallMass, &text);
    ui.MassTextUI = *text;
    ui.ForceSlider = rows::slider(sphere, "ForceSlider", "Force", rows::kPitch, kForce,
                                  defaults.BallForce, &text);
    ui.ForceTextUI = *text;
    ui.SizeSlider = rows::slider(sphere, "SizeSlider", "Size", 2 * rows::kPitch, kSize,
                                 defaults.BallSize, &text);
    ui.SizeTextUI = *text;

    GameObject& rocket = group(w, "RocketOption");
    ui.RocketSizeSlider = rows::slider(rocket, "RocketSizeSlider", "Size", 0, kRocketSizeRange,
                                       defaults.RocketSize, &text);
    ui.RocketSizeTextUI = *text;
    ui.RocketSpeedSlider = rows::slider(rocket, "RocketSpeedSlider", "Speed", rows::kPitch,
                                        kRocketSpeed, defaults.RocketSpeed, &text);
    ui.RocketSpeedTextUI = *text;
    ui.RocketAccelerationSlider =
        rows::slider(rocket, "RocketAccelerationSlider", "Acceleration", 2 * rows::kPitch,
                     kRocketAcceleration, defaults.Acceleration, &text);
    ui.RocketAccelerationTextUI = *text;

    // Bound only after all six sliders hold their defaults and are stored, so setting those
    // defaults calls nothing.
    bindSlider(*ui.MassSlider, ui, "mass");
    bindSlider(*ui.ForceSlider, ui, "force");
    bindSlider(*ui.SizeSlider, ui, "size");
    bindSlider(*ui.RocketSizeSlider, ui, "rocketSize");
    bindSlider(*ui.RocketSpeedSlider, ui, "rocketSpeed");
    bindSlider(*ui.RocketAccelerationSlider, ui, "rocketAcceleration");

    // The time scale belongs to neither weapon.
    ui::createPanel(w, "Rule", rows::span(40, 40, kFirstRow + 3 * rows::kPitch + 10, 3))
        .raycastTarget = false;
    // Starts at 1, not at a value from the record, and asks for no value text. Its top is 150 +
    // 348 + 40 = 538, under the rule at 508.
    auto& time = rows::slider(w, "TimeScaleSlider", "TimeScale", kFirstRow + 3 * rows::kPitch + 40,
                              kTimeScale, 1);
    time.onValueChanged.addListener([ref](float) {
        if (UiController* u = ref.get()) u->ChangeTimeScale();
    });
    ui.TimeScaleSlider = time;

    ui.PhysicsPanel = root;
    ui.SphereOption = sphere;
    ui.RocketOption = rocket;

    // The button that opens it, top right of the in-level controls.
    if (GameObject* controls = ui.ControlPanel.get()) {
        // Placed on the control panel, not in this canvas, so it does not vanish with the hidden
        // window.
        auto& open = ui::createButton(*controls, "PhysicsOptionBtn",
                                      UiRect::anchored({1, 1}, {-36, -36}, {120, 120}), "",
                                      ui::Icon::Physics);
        open.onClick.addListener([ref] {
            if (UiController* u = ref.get()) u->PhysicsPanelOpen();
        });
        ui.PhysicsOptionBtn = open;
    }
}

}  // namespace bf
