// The gamepad's d-pad moves a focus between the buttons on screen; Confirm
// presses the focused one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"

using namespace bf;
using namespace bf::ui;

namespace {

struct Pad {
    Scene scene;
    ScriptedInput* script;
    EventSystem* events;
    GameObject* root;
    Input* input;
    std::vector<std::string> clicks;
    Pad() {
        script = &useScriptedInput(scene, {1920, 1080});
        input = scene.service<Input>();
        events = &scene.setService(std::make_unique<EventSystem>());
        root = &createCanvas(scene, "Canvas").gameObject();
    }
    Button& button(GameObject& parent, const std::string& name, Vec2 centre) {
        Button& b = createButton(
            parent, name, UiRect::anchored({0, 0}, centre - Vec2{100, 50}, {200, 100}), name);
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void press(Key k) {
        script->tapKey(k, true);
        scene.frame(1.0f / 60);
    }
    std::string focused() const {
        return events->focused() ? events->focused()->gameObject().name : "";
    }
};

TEST(FocusNavigation, DpadWalksTheButtonsAndConfirmPresses) {
    Pad p;
    // A 2 x 2 grid (y up: 800 is the top row) and one wide button below.
    p.button(*p.root, "topLeft", {400, 800});
    p.button(*p.root, "topRight", {800, 800});
    p.button(*p.root, "bottomLeft", {400, 600});
    p.button(*p.root, "bottomRight", {800, 600});
    p.button(*p.root, "below", {450, 300});
    p.scene.frame(1.0f / 60);
    EXPECT_EQ(p.focused(), "");
    const std::pair<Key, const char*> steps[] = {
        {Key::NavDown, "topLeft"},  // nothing focused: the first in reading order
        {Key::NavRight, "topRight"},   {Key::NavRight, "topRight"},  // nothing further right
        {Key::NavDown, "bottomRight"}, {Key::NavLeft, "bottomLeft"},
        {Key::NavDown, "below"},       {Key::NavUp, "bottomLeft"},
    };
    for (auto [key, expected] : steps) {
        p.press(key);
        EXPECT_EQ(p.focused(), expected);
    }
    p.press(Key::Confirm);
    EXPECT_EQ(p.clicks, (std::vector<std::string>{"bottomLeft"}));
    EXPECT_EQ(p.input->touchCount(), 0) << "a press on a focused button taps nothing";
}

TEST(FocusNavigation, CoveredHiddenAndDisabledButtonsAreSkipped) {
    Pad p;
    Button& a = p.button(*p.root, "a", {400, 500});
    p.button(*p.root, "b", {800, 500});
    Button& c = p.button(*p.root, "c", {1200, 500});
    Button& d = p.button(*p.root, "d", {1600, 500});
    c.interactable = false;
    // A panel drawn over "b" (later siblings are on top).
    createPanel(*p.root, "cover", UiRect::anchored({0, 0}, {650, 400}, {300, 200}));
    p.press(Key::NavRight);
    EXPECT_EQ(p.focused(), "a");
    p.press(Key::NavRight);
    EXPECT_EQ(p.focused(), "d");
    // The focused button goes away: the focus with it, and Confirm taps the screen again.
    d.gameObject().setActive(false);
    p.scene.frame(1.0f / 60);
    EXPECT_EQ(p.focused(), "");
    p.press(Key::Confirm);
    EXPECT_EQ(p.input->touchCount(), 1);
    (void)a;
}

TEST(FocusNavigation, ATouchTakesTheFocusAway) {
    Pad p;
    p.button(*p.root, "a", {400, 500});
    p.press(Key::NavRight);
    ASSERT_EQ(p.focused(), "a");
    p.script->down(0, {1500, 900});
    p.scene.frame(1.0f / 60);
    EXPECT_EQ(p.focused(), "");
}

}  // namespace
