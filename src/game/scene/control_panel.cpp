/*
 * Lays out the in-level controls on one canvas and fills the UiController's fields with the parts
 * it works on. The camera, menu and reset buttons get their listeners here, while the weapon
 * arrows and the rocket offer are only handed over. Listeners keep a Ref to their target and test
 * it at the press, so a target that is gone makes the press do nothing. `main.ui` must be set;
 * without a camera controller the hold buttons are left out and the rest is still built.
 */
#include "game/scene/control_panel.h"

#include "engine/text/translated_text.h"
#include "engine/ui/build.h"
#include "game/camera/camera_controller.h"
#include "game/interface/ui_controller.h"

namespace bf {
namespace {

using ui::Icon;
using ui::UiRect;

constexpr float kButton = 120;  // reference units
constexpr float kGap = 16;
constexpr float kMargin = 36;

ui::Button& iconButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 at, Icon icon) {
    // The anchor picks the corner or edge that `at` is measured from, so offsets into the screen
    // are negative from the right and from the top.
    return ui::createButton(parent, name, UiRect::anchored(anchor, at, {kButton, kButton}), "", icon);
}

// A button that holds a camera operation while pressed.
void holdButton(GameObject& parent, const char* name, Vec2 at, Icon icon, CameraController& cc,
                void (CameraController::*op)()) {
    auto& b = iconButton(parent, name, {1, 0}, at, icon);
    // The listeners outlive this call, so they capture a Ref by value, not the `cc` parameter.
    Ref<CameraController> ref(cc);
    b.onPointerDown.addListener([ref, op] {
        if (auto* c = ref.get()) (c->*op)();
    });
    // Release calls StopMove whichever operation the press began, so one listener serves turning,
    // tilting and zooming alike.
    b.onPointerUp.addListener([ref] {
        if (auto* c = ref.get()) c->StopMove();
    });
}

// The component holds the phrase key; the text given at creation is just a starting value.
void translated(ui::Text& t, const char* key) { t.gameObject().add<text::TranslatedText>(key); }

}  // namespace

void buildControlPanel(Scene& scene, MainScene& main) {
    UiController& ui = *main.ui;
    // A missing camera object and a camera without a controller both end up as null here.
    CameraController* cc = main.camera ? main.camera->get<CameraController>() : nullptr;

    auto& canvas = ui::createCanvas(scene, "ControlPanel");
    GameObject& root = canvas.gameObject();

    // Camera controls, bottom right: turn, tilt and zoom while held.
    if (cc) {
        // One grid step is 120 + 16 = 136 units. Columns lie 36, 172 and 308 from the right edge
        // and rows 36, 172 and 308 from the bottom: the turn buttons stand on either side of tilt
        // down, tilt up is above tilt down, and the zoom buttons are stacked above rotate right.
        const float s = kButton + kGap;
        holdButton(root, "RotateLeft", {-kMargin - 2 * s, kMargin}, Icon::RotateLeft, *cc, &CameraController::RotateLeft);
        holdButton(root, "RotateRight", {-kMargin, kMargin}, Icon::RotateRight, *cc, &CameraController::RotateRight);
        holdButton(root, "RotateBottom", {-kMargin - s, kMargin}, Icon::TiltDown, *cc, &CameraController::RotateBottom);
        holdButton(root, "RotateTop", {-kMargin - s, kMargin + s}, Icon::TiltUp, *cc, &CameraController::RotateTop);
        holdButton(root, "CameraPlus", {-kMargin, kMargin + 2 * s}, Icon::ZoomIn, *cc, &CameraController::CameraPlus);
        holdButton(root, "CameraMinus", {-kMargin, kMargin + s}, Icon::ZoomOut, *cc, &CameraController::CameraMinus);
    }

    // Leaving and resetting, top left.
    Ref<UiController> uiRef(ui);
    auto& menu = iconButton(root, "MenuButton", {0, 1}, {kMargin, -kMargin}, Icon::Home);
    menu.onClick.addListener([uiRef] {
        if (auto* u = uiRef.get()) u->GoToMenu();
    });
    // One step right of the menu button: 36 + 120 + 16 = 172 from the left edge.
    auto& reset = iconButton(root, "ResetButton", {0, 1}, {kMargin + kButton + kGap, -kMargin}, Icon::Reset);
    reset.onClick.addListener([uiRef] {
        if (auto* u = uiRef.get()) u->ResetCurrentLvl();
    });

    // The weapon choice, top centre: sphere on the left, rocket on the right.
    GameObject& weapons = ui::createElement(root, "ChangeWeaponPanel", UiRect::anchored({0.5f, 1}, {0, -kMargin}, {640, kButton}));
    // The controller wires the arrows at its start-up.
    auto& left = iconButton(weapons, "ChangeLeftWeaponBtn", {0, 0.5f}, {0, 0}, Icon::ArrowLeft);
    auto& right = iconButton(weapons, "ChangeRightWeaponBtn", {1, 0.5f}, {0, 0}, Icon::ArrowRight);
    // Insets of 136 on both sides keep the box clear of the arrows, leaving 640 - 272 = 368 units
    // between them.
    ui::createPanel(weapons, "WeaponBack", UiRect::stretch(kButton + kGap, 0, kButton + kGap, 0));
    // The weapon's picture at the left of the box, its text beside it.
    ui.spheraSprite = {Icon::Sphere, ui::style::kText};
    ui.rocketSprite = {Icon::Rocket, ui::style::kText};
    auto& picture = ui::createImage(weapons, "selectWeaponImg",
                                    UiRect::anchored({0, 0.5f}, {kButton + 2 * kGap, 0}, {96, 96}), ui.spheraSprite);
    picture.raycastTarget = false;
    // The picture spans 152 to 248 from the left, so the text starts at 120 + 48 + 96 = 264, one
    // gap after it. The right inset of 152 ends it at 488, one gap inside the box.
    const UiRect textRect = UiRect::stretch(kButton + 3 * kGap + 96, 0, kButton + 2 * kGap, 0);
    // The rocket count and the sphere label share one rectangle and would overlap if both showed
    // text; the count starts empty.
    auto& count = ui::createText(weapons, "WeaponTypeTMP", textRect, "");
    count.bold = true;
    auto& sphereLabel = ui::createText(weapons, "SpheraTMP", textRect, "Ball");
    translated(sphereLabel, "Ball");
    // Offered while rockets are needed and a video is ready; hidden until then.
    auto& buy = ui::createButton(weapons, "BuyRocketsBtn", UiRect::anchored({0.5f, 0}, {0, -(kGap + 100)}, {440, 100}),
                                 "GetRockets", Icon::Video);
    // The translation belongs on the button's child named "Label", which holds its text, not on
    // the button itself.
    translated(*buy.gameObject().findChild("Label")->get<ui::Text>(), "GetRockets");
    buy.gameObject().setActive(false);

    ui.ControlPanel = root;
    ui.ChangeWeaponPanel = weapons;
    ui.ChangeLeftWeaponBtn = left;
    ui.ChangeRightWeaponBtn = right;
    ui.WeaponTypeTMP = count;
    ui.SpheraTMP = sphereLabel;
    ui.selectWeaponImg = picture;
    ui.BuyRocketsBtn = buy;
    // Hiding the root hides the whole panel at once, while the rocket offer keeps its own inactive
    // state when the root is shown.
    root.setActive(false);
}

}  // namespace bf
