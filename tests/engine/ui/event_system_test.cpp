/*
 * Drives the UI event system with scripted fingers, wheel steps and typing, and checks what the
 * elements report. Ui builds a scene with scripted input, an EventSystem service and a canvas; a
 * test adds elements, queues input through script or events, and calls frame(), which is when the
 * input takes effect. Listeners note their calls in local variables, so order and number can be
 * compared. Positions are in the 1920 x 1080 reference screen, with the origin at the bottom-left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_rate_counter.h"
#include "engine/ui/joystick.h"

using namespace bf;
using namespace bf::ui;

namespace {

struct Ui {
    Scene scene;
    ScriptedInput* script;
    EventSystem* events;
    GameObject* root;
    Ui() {
        script = &useScriptedInput(scene, {1920, 1080});
        events = &scene.setService(std::make_unique<EventSystem>());
        root = &createCanvas(scene, "Canvas").gameObject();
    }
    void frame() { scene.frame(1.0f / 60); }
    // Takes two frames, one for the press and one for the lift, so a Watcher gains two entries per
    // tap.
    void tap(Vec2 p, int64_t id = 0) {
        script->down(id, p);
        frame();
        script->up(id, p);
        frame();
    }
};

// Records what a behaviour sees of the event system during onUpdate.
struct Watcher : Behaviour<Watcher> {
    std::vector<GameObject*> seen;
    void onUpdate() override {
        // One entry per frame, null when nothing is selected, so the size of seen also counts the
        // frames.
        seen.push_back(scene()->service<EventSystem>()->currentSelectedObject());
    }
};

// A button of 200 x 100 at a point of the 1920 x 1080 reference screen.
Button& buttonAt(GameObject& parent, const char* name, Vec2 centre) {
    // Anchored at the bottom-left corner: a centre of (300, 300) gives x 200 to 400 and y 250 to
    // 350.
    return createButton(parent, name, UiRect::anchored({0, 0}, centre - Vec2{100, 50}, {200, 100}), name);
}

}  // namespace

TEST(EventSystem, TapClicksSelectsAndAPressElsewhereClears) {
    Ui ui;
    Button& b = buttonAt(*ui.root, "Start", {300, 300});
    Panel& panel = createPanel(*ui.root, "Panel", UiRect::anchored({0, 0}, {1000, 0}, {400, 400}));
    std::vector<std::string> events;
    b.onPointerDown.addListener([&] { events.push_back("down"); });
    b.onPointerUp.addListener([&] { events.push_back("up"); });
    b.onClick.addListener([&] { events.push_back("click"); });

    ui.tap({300, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(ui.events->currentSelected(), &b);

    ui.script->down(0, {1200, 200});  // a panel is not selectable
    ui.frame();
    // The press alone clears the selection; the lift has not come yet. The panel covers x 1000 to
    // 1400 and y 0 to 400, so the finger still counts as over the UI.
    EXPECT_EQ(ui.events->currentSelected(), nullptr);
    EXPECT_TRUE(ui.events->isPointerOverUi(0));
    ui.script->up(0, {1200, 200});
    ui.frame();

    ui.tap({300, 300});
    ui.tap({1800, 900});  // on nothing
    EXPECT_EQ(ui.events->currentSelected(), nullptr);
    EXPECT_FALSE(ui.events->isPointerOverUi(0));
    (void)panel;
}

TEST(EventSystem, ThePressFrameAlreadySelectsForTheBehaviours) {
    Ui ui;
    Button& b = buttonAt(*ui.root, "Left", {300, 300});
    Watcher& w = ui.scene.create("Camera").add<Watcher>();
    ui.frame();
    ui.script->down(0, {300, 300});
    ui.frame();
    ui.script->down(1, {1500, 800});  // a second finger on the 3D view clears it at once
    ui.frame();
    ASSERT_EQ(w.seen.size(), 3u);
    EXPECT_EQ(w.seen[0], nullptr);
    // The Watcher sees the selection in the very frame that takes in the press, so the event
    // system must run before the behaviours' onUpdate.
    EXPECT_EQ(w.seen[1], &b.gameObject());
    // Finger 0 is still down on the button; the second press clears the selection all the same.
    EXPECT_EQ(w.seen[2], nullptr);
}

TEST(EventSystem, HoldAndReleaseEvenWhenTheButtonHidesMeanwhile) {
    Ui ui;
    Button& b = buttonAt(*ui.root, "RotateLeft", {300, 300});
    int downs = 0, ups = 0, clicks = 0;
    b.onPointerDown.addListener([&] { ++downs; });
    b.onPointerUp.addListener([&] { ++ups; });
    b.onClick.addListener([&] { ++clicks; });

    ui.script->down(0, {300, 300});
    // Ten frames of holding must give one down event, not one per frame.
    for (int i = 0; i < 10; ++i) ui.frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(b.isPressed());
    ui.script->move(0, {700, 700});  // dragged off the button: still held
    ui.frame();
    EXPECT_EQ(ups, 0);
    ui.script->up(0, {700, 700});
    ui.frame();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);  // released away from it
    EXPECT_FALSE(b.isPressed());

    ui.script->down(0, {300, 300});
    ui.frame();
    // The button is hidden while held, and the lift arrives before the next frame. It still gets
    // its onPointerUp, so whatever the press started can stop, but no click.
    b.gameObject().setActive(false);
    ui.script->up(0, {300, 300});
    ui.frame();
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.events->currentSelected(), nullptr);  // a hidden element is no longer selected
}

TEST(EventSystem, PressAndLiftBetweenTwoFramesStillClicks) {
    Ui ui;
    Button& b = buttonAt(*ui.root, "Quick", {300, 300});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    ui.script->down(4, {300, 300});
    ui.script->up(4, {300, 300});
    // Both events wait for the same frame; reading only the finger's last state would miss the
    // tap.
    ui.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.events->isPointerOverUi(4));
}

TEST(EventSystem, DisabledOrNonInteractableButtonsTakeNothingButStillBlock) {
    Ui ui;
    Button& off = buttonAt(*ui.root, "Off", {300, 300});
    Button& inert = buttonAt(*ui.root, "Inert", {700, 300});
    off.setEnabled(false);
    inert.interactable = false;
    Button& other = buttonAt(*ui.root, "Other", {1100, 300});
    int calls = 0;
    for (Button* b : {&off, &inert}) {
        b->onClick.addListener([&] { ++calls; });
        b->onPointerDown.addListener([&] { ++calls; });
    }
    for (Vec2 p : {Vec2{300, 300}, Vec2{700, 300}}) {
        // Selects Other first, so that the press on the dead button has a selection to clear.
        ui.tap({1100, 300});
        ASSERT_EQ(ui.events->currentSelected(), &other);
        ui.script->down(0, p);
        ui.frame();
        EXPECT_TRUE(ui.events->isPointerOverUi(0));
        EXPECT_EQ(ui.events->currentSelected(), nullptr);
        ui.script->up(0, p);
        ui.frame();
    }
    EXPECT_EQ(calls, 0);
}

TEST(EventSystem, FingersAreTrackedApart) {
    Ui ui;
    Button& a = buttonAt(*ui.root, "A", {300, 300});
    Button& b = buttonAt(*ui.root, "B", {700, 300});
    int clicksA = 0, clicksB = 0;
    a.onClick.addListener([&] { ++clicksA; });
    b.onClick.addListener([&] { ++clicksB; });
    ui.script->down(1, {300, 300});
    ui.script->down(2, {1500, 900});
    ui.frame();
    EXPECT_TRUE(ui.events->isPointerOverUi(1));
    EXPECT_FALSE(ui.events->isPointerOverUi(2));
    ui.script->up(1, {300, 300});
    ui.script->move(2, {700, 300});
    ui.frame();
    EXPECT_TRUE(ui.events->isPointerOverUi(2));  // moved over B, but pressed elsewhere
    // Finger 2 went down on nothing, so lifting it over B is no click: the press has to fall on
    // the button too.
    ui.script->up(2, {700, 300});
    ui.frame();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST(EventSystem, SliderFollowsTheFingerFromThePress) {
    Ui ui;
    // Track from x 510 to 1410 (handle radius 30 inside 480..1440).
    Slider& s = createSlider(*ui.root, "Parts", UiRect::anchored({0, 0}, {480, 470}, {960, 60}), 0, 100, 50, true);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // 0.8 along the 900 wide track is x 1230, value 80. Two units further would be 80.2, which
    // rounds to 80 again, so onValueChanged stays silent.
    ui.script->down(0, {510 + 900 * 0.8f, 500});
    ui.frame();
    EXPECT_EQ(s.value(), 80);
    ui.script->move(0, {510 + 900 * 0.8f + 2, 900});  // off the slider and a hair further: same whole value
    ui.frame();
    // Left of the track's start at 510, so the value stops at 0. Only x counts; y 900 is far off
    // the slider.
    ui.script->move(0, {100, 900});
    ui.frame();
    ui.script->up(0, {100, 900});
    ui.frame();
    EXPECT_EQ(heard, (std::vector<float>{80, 0}));
    EXPECT_EQ(ui.events->currentSelected(), &s);
}

TEST(EventSystem, JoystickFollowsTheFingerUpToItsEdgeAndSpringsBack) {
    Ui ui;
    // A stick of radius 100 around (400, 300), its knob a child.
    GameObject& o = createElement(*ui.root, "Joystick", UiRect::anchored({0, 0}, {300, 200}, {200, 200}));
    Joystick& j = o.add<Joystick>();
    // Anchored to the stick's middle, so the knob's position is its offset from the centre and
    // returns to 0 on release.
    j.knob = createElement(o, "Knob", UiRect::anchored({0.5f, 0.5f}, {0, 0}, {80, 80}));
    std::vector<Vec2> heard;
    j.onValueChanged.addListener([&](Vec2 v) { heard.push_back(v); });
    ui.script->down(0, {450, 300});
    ui.frame();
    EXPECT_NEAR(j.value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(j.value().y, 0, 1e-4f);
    ui.script->move(0, {400, 900});  // far above: held at the edge, straight up
    ui.frame();
    EXPECT_NEAR(j.value().x, 0, 1e-4f);
    EXPECT_NEAR(j.value().y, 1, 1e-4f);
    EXPECT_NEAR(j.knob->get<UiRect>()->position.y, 50, 1e-3f);  // half the radius
    ui.script->up(0, {400, 900});
    ui.frame();
    EXPECT_EQ(j.value().x, 0);
    EXPECT_EQ(j.value().y, 0);
    EXPECT_EQ(j.knob->get<UiRect>()->position.y, 0);
    // One call each for the press, the move and the spring back.
    EXPECT_EQ(heard.size(), 3u);
}

TEST(EventSystem, FrameRateCounterReadsRealTimeWhateverTheTimeScale) {
    Ui ui;
    Text& t = createText(*ui.root, "FPS", UiRect::anchored({1, 1}, {0, 0}, {200, 60}), "");
    auto& counter = t.gameObject().add<FrameRateCounter>();
    ui.scene.setTimeScale(0.1f);
    // 40 frames make 0.8 s of real time but 0.08 s of scaled time; a counter on scaled time would
    // show 500.
    for (int i = 0; i < 40; ++i) ui.scene.frame(1.0f / 50);
    EXPECT_NEAR(counter.framesPerSecond(), 50, 0.5f);
    EXPECT_EQ(t.text, "50 FPS");
}

TEST(EventSystem, DragInsideAScrollViewScrollsInsteadOfClicking) {
    Ui ui;
    ScrollView& sv = createScrollView(*ui.root, "Options", UiRect::anchored({0.5f, 0.5f}, {}, {800, 400}), 1000);
    Button& b = createButton(*sv.content, "Fps", UiRect::anchored({0.5f, 1}, {0, -100}, {300, 100}), "FPS");
    int clicks = 0, ups = 0;
    b.onClick.addListener([&] { ++clicks; });
    b.onPointerUp.addListener([&] { ++ups; });
    // A frame has to pass first so that layout() holds the button and find() has a result to read.
    ui.frame();
    Vec2 at = ui.events->layout().find(b.gameObject())->rect.center();

    ui.script->down(0, at);
    ui.frame();
    ui.script->move(0, at + Vec2{0, 5});  // under the threshold: still a press
    ui.frame();
    EXPECT_EQ(ups, 0);
    // Past the threshold the drag goes to the scroll view: the button gets its onPointerUp now,
    // and the real lift later adds neither an up nor a click.
    ui.script->move(0, at + Vec2{0, 150});
    ui.frame();
    EXPECT_EQ(ups, 1);
    // Content of 1000 in a view of 400 leaves 600 to scroll, and 1 is the top: 150 up gives 0.75.
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 1 - 150.0f / 600, 1e-5f);
    ui.script->up(0, at + Vec2{0, 150});
    ui.frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);

    // The wheel scrolls under the cursor, and the camera is told to leave it.
    ui.events->setHoverPosition(Vec2{960, 540});
    ui.script->wheel(1);
    ui.frame();
    EXPECT_TRUE(ui.events->wheelOverUi());
    // One wheel step moves 60 back towards the top: 150 - 60 = 90, so 0.85. Three more would pass
    // the top, so the position stops at 1.
    EXPECT_NEAR(sv.verticalNormalizedPosition(), 1 - 90.0f / 600, 1e-5f);
    ui.script->wheel(3);
    ui.frame();
    EXPECT_EQ(sv.verticalNormalizedPosition(), 1);
}

TEST(EventSystem, DropdownOpensChoosesAndClosesOnAPressElsewhere) {
    Ui ui;
    Dropdown& d = createDropdown(*ui.root, "Language", UiRect::anchored({0, 0}, {500, 700}, {400, 80}),
                                 {"Russian", "English"});
    Button& under = buttonAt(*ui.root, "Under", {700, 640});  // where the list falls
    int underClicks = 0;
    under.onClick.addListener([&] { ++underClicks; });
    std::vector<int> heard;
    d.onValueChanged.addListener([&](int v) { heard.push_back(v); });

    ui.tap({700, 740});
    // The further frame lets the layout take in the open list, whose item positions are read next.
    ui.frame();
    ASSERT_TRUE(d.isExpanded());
    ASSERT_TRUE(ui.events->layout().openList);
    Vec2 english = ui.events->layout().openList->items[1].center();
    ui.tap(english);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_FALSE(d.isExpanded());

    ui.tap({700, 740});
    ui.tap({1700, 100});  // outside the list: closes, changes nothing
    EXPECT_FALSE(d.isExpanded());
    ui.tap({700, 740});
    ui.frame();
    ui.tap(ui.events->layout().openList->items[0].center());
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    EXPECT_EQ(underClicks, 0);  // the open list covered the button beneath
    EXPECT_EQ(ui.events->currentSelected(), &d);
}

TEST(EventSystem, InputFieldTakesTypingWhileSelected) {
    Ui ui;
    InputField& f = createInputField(*ui.root, "InputFieldAge", UiRect::anchored({0, 0}, {400, 500}, {400, 80}));
    f.keyboardType = KeyboardType::NumberPad;
    std::vector<std::string> changes, ends;
    f.onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
    f.onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });

    ui.events->typeText("7");  // nothing focused: dropped
    ui.frame();
    ui.tap({600, 540});
    EXPECT_TRUE(ui.events->wantsTextInput());
    EXPECT_EQ(ui.events->keyboardType(), KeyboardType::NumberPad);
    // Text and keys are queued and worked off in order at the next frame: 2, then 25, then Enter
    // ends the edit, and the 9 finds no field.
    ui.events->typeText("2");
    ui.events->typeText("5");
    ui.events->pressKey(EditKey::Enter);
    ui.events->typeText("9");  // after Enter: the edit is over
    ui.frame();
    EXPECT_EQ(changes, (std::vector<std::string>{"2", "25"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"25"}));
    EXPECT_EQ(ui.events->currentSelected(), nullptr);
    EXPECT_FALSE(ui.events->wantsTextInput());

    ui.tap({600, 540});
    ui.tap({1800, 1000});  // a press elsewhere ends the edit too
    // The field kept 25 from the first edit, so ending the second without typing reports it again.
    EXPECT_EQ(ends, (std::vector<std::string>{"25", "25"}));
}

TEST(EventSystem, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    Ui ui;
    Button& b = buttonAt(*ui.root, "Broken", {300, 300});
    int later = 0;
    b.onClick.addListener([] { throw std::runtime_error("boom"); });
    Watcher& w = ui.scene.create("After").add<Watcher>();
    log::Capture capture;
    ui.tap({300, 300});
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_TRUE(capture.contains("Broken"));
    // Both frames of the tap reached the Watcher, including the one in which the listener threw.
    EXPECT_EQ(w.seen.size(), 2u);
    (void)later;
}
