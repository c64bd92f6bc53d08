/*
 * Checks the values widgets hold and the notifications they send. The pattern is to attach a
 * listener that records what it hears, drive the widget through its setters or edit keys, and
 * compare the record with the exact expected sequence, so an extra notification fails as surely as
 * a missing one. Except for the last test, which copies a button through a scene, the objects run
 * on their own without scene or layout. Listeners are attached after any setup whose notifications
 * should not count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/build.h"

using namespace bf;
using namespace bf::ui;

// The comparison is made after clamping, so 25 is heard as 10. NaN differs from every number,
// itself included, so a plain inequality test would take it for a change; it must leave both the
// value and the listeners alone.
TEST(Slider, NotifyingSetterReportsOnlyRealChanges) {
    Slider s;
    s.setRange(0, 10);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    s.setValue(4);
    s.setValue(4);    // same value: silent
    s.setValue(25);   // clamped to 10
    s.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_EQ(s.value(), 10);
}

// Silent does not mean unchecked: -5 still ends up at the low end, 0.
TEST(Slider, SilentSetterChangesTheValueWithoutListeners) {
    Slider s;
    s.setRange(0, 100);
    int calls = 0;
    s.onValueChanged.addListener([&](float) { ++calls; });
    s.setValueWithoutNotify(65);
    EXPECT_EQ(s.value(), 65);
    EXPECT_EQ(calls, 0);
    s.setValueWithoutNotify(-5);
    EXPECT_EQ(s.value(), 0);
    EXPECT_EQ(calls, 0);
}

// Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4, where `std::round` would give
// 3 and 4. The limits hold as well: 150 ends at 100.
TEST(Slider, WholeNumbersRoundHalfToEvenInsideTheRange) {
    struct Case {
        float in, out;
    } cases[] = {{2.4f, 2}, {2.5f, 2}, {3.5f, 4}, {79.6f, 80}, {-3, 0}, {100.4f, 100}, {150, 100}};
    for (auto c : cases) {
        Slider s;
        s.setWholeNumbers(true);
        s.setRange(0, 100);
        s.setValue(c.in);
        EXPECT_EQ(s.value(), c.out) << c.in;
    }
}

// Values snap to min + n * step, not to multiples of the step. For 5049, (5049 - 500) / 100 =
// 45.49 rounds to 45, giving 5000. With 1 to 10 by 4 the grid is 1, 5, 9, so 9.9 snaps to 9, yet
// input at or beyond the maximum still gives 10. A step of 0 turns snapping off.
TEST(Slider, StepsCountFromTheLowEndAndTheTopStaysReachable) {
    struct Case {
        float min, max, step, in, out;
    } cases[] = {{500, 20000, 100, 5049, 5000}, {500, 20000, 100, 5051, 5100}, {0.5f, 10, 0.1f, 3.04f, 3.0f},
                 {1, 10, 4, 9.9f, 9}, {1, 10, 4, 100, 10}, {0, 1, 0, 0.123f, 0.123f}};
    for (auto c : cases) {
        Slider s;
        s.setRange(c.min, c.max);
        s.setStep(c.step);
        s.setValue(c.in);
        EXPECT_NEAR(s.value(), c.out, 1e-5f) << c.in << " step " << c.step;
    }
}

// `setRange` notifies when it has to move the value: 8 becomes 5, then 5 becomes 1. The value must
// land exactly on the new maximum, which is why it is compared without tolerance even though the
// minimum is 0.0001.
TEST(Slider, NarrowingTheRangeMovesAndReportsTheValue) {
    Slider s;
    s.setRange(0, 10);
    s.setValue(8);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    s.setRange(0, 5);
    EXPECT_EQ(s.value(), 5);
    s.setRange(0.0001f, 1);
    EXPECT_EQ(s.value(), 1);
    EXPECT_EQ(heard, (std::vector<float>{5, 1}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
}

// Clamping comes before the comparison, so 7 turns into the current index 1 and stays silent,
// while -3 turns into 0 and is heard.
TEST(Dropdown, ValueIsClampedToTheOptionsAndChangesAreReported) {
    Dropdown d;
    d.setOptions(std::vector<std::string>{"Russian", "English"});
    std::vector<int> heard;
    d.onValueChanged.addListener([&](int v) { heard.push_back(v); });
    d.setValue(1);
    d.setValue(1);
    d.setValue(7);  // clamped to 1: no change
    d.setValue(-3);
    EXPECT_EQ(heard, (std::vector<int>{1, 0}));
    d.setValueWithoutNotify(1);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(d.captionText(), "English");
    // New options keep the chosen index.
    d.clearOptions();
    // The index outlasts the moment when the list is empty; it is not clamped to 0 by the
    // clearing, so the caption follows the same choice in the new language.
    d.addOptions({"Русский", "Английский"});
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(d.captionText(), "Английский");
}

TEST(Toggle, ClickFlipsAndNotifies) {
    Toggle t;
    std::vector<bool> heard;
    t.onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    t.click({});
    t.click({});
    // The second click already turned it off, so this sets the same value and must not notify.
    t.setIsOn(false);
    t.setIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t.isOn());
}

// Each edit that changes the text notifies once with the whole new text; moving the caret notifies
// nobody. That gives four entries for the four edits.
TEST(InputField, EditsWholeCharactersOfUtf8Text) {
    InputField f;
    std::vector<std::string> heard;
    f.onValueChanged.addListener([&](const std::string& s) { heard.push_back(s); });
    f.select();
    f.insert("Ж2");
    f.key(EditKey::Left);
    f.key(EditKey::Backspace);  // removes the two-byte letter, not half of it
    EXPECT_EQ(f.text(), "2");
    EXPECT_EQ(f.caret(), 0u);
    f.key(EditKey::End);
    f.insert("5\n");  // control characters never enter a one-line field
    EXPECT_EQ(f.text(), "25");
    f.key(EditKey::Home);
    f.key(EditKey::Delete);
    EXPECT_EQ(heard, (std::vector<std::string>{"Ж2", "2", "25", "5"}));
}

TEST(InputField, CharacterLimitAndSilentSetter) {
    InputField f;
    f.characterLimit = 2;
    int changes = 0;
    f.onValueChanged.addListener([&](const std::string&) { ++changes; });
    f.setText("1234");
    EXPECT_EQ(f.text(), "12");
    f.select();
    f.insert("9");  // full: nothing goes in
    EXPECT_EQ(f.text(), "12");
    // Two letters but four bytes in UTF-8: they fit because the limit counts characters.
    f.setTextWithoutNotify("ая");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.text(), "ая");
}

// Enter ends the edit and gives up the focus, so the `deselect` after it finds nothing left to end
// and the text is reported once.
TEST(InputField, EndEditOnceWhenDeselected) {
    InputField f;
    std::vector<std::string> ended;
    f.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    f.deselect();  // not being edited: nothing to end
    f.select();
    f.insert("42");
    f.key(EditKey::Enter);
    f.deselect();
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
    EXPECT_FALSE(f.isFocused());
}

// The first listener removes the second while the signal is running. The second still runs in that
// round, giving 1 and 10, and is gone in the next, giving 2. The second round removes the same id
// again, which must be harmless.
TEST(Signal, ListenersPresentAtTheCallAllRunEvenIfOneRemovesAnother) {
    Signal<int> s;
    std::vector<int> order;
    uint64_t second = 0;
    s.addListener([&](int v) {
        order.push_back(v);
        s.removeListener(second);
    });
    second = s.addListener([&](int v) { order.push_back(v * 10); });
    s.invoke(1);
    s.invoke(2);
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2}));
}

// A listener captures references belonging to the original's surroundings, so a copy that
// inherited it would act on the wrong object. Invoking a signal with no listeners does nothing.
TEST(Signal, CopiedWidgetsStartWithoutListeners) {
    Scene scene;
    GameObject prefab("Prefab");
    Button& b = prefab.add<Button>();
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    GameObject& copy = scene.instantiate(prefab);
    copy.get<Button>()->onClick.invoke();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy.get<Button>()->onClick.listenerCount(), 0u);
}
