// The age gate through its widgets, in the game's own scene.
#include "game/consent/age_controller.h"

#include <gtest/gtest.h>

#include "engine/ads/simulated_network.h"
#include "engine/platform/web_address.h"
#include "engine/ui/input_field.h"
#include "interface_fixture.h"
#include "tests_support/fake_opener.h"

using namespace bf;
using bf::test::InterfaceScene;

namespace {

// The blank record has to be stored before start(), which would otherwise write the answered() one
// and skip the gate. The gate is looked up after that first frame.
struct GateScene : InterfaceScene {
    GateScene() : net(&ads::useSimulatedNetwork(scene, {})) {
        store(GameData{});  // a fresh install: no age yet
        start();
        gate = ui->AgePanel->get<AgeController>();
    }
    ui::InputField& field() { return *gate->ageInput; }
    ui::Button& accept() { return *gate->acceptButton; }
    bool acceptable() { return accept().enabled() && accept().interactable; }
    // The clicks sounding on the gate's own source.
    int clicks() const {
        // Counts the voices the audio still lists, not clicks since the start: one that has
        // finished sounding drops out of the number.
        int n = 0;
        for (const auto& v : audio->voices()) n += v.source == gate->audioSourceLink.get();
        return n;
    }
    // The text goes to the event system, not to the field, so a test must first click
    // InputFieldAge to give it the keyboard.
    void type(const char* text) {
        scene.service<ui::EventSystem>()->typeText(text);
        frames(1);
    }
    void backspace() {
        scene.service<ui::EventSystem>()->pressKey(ui::EditKey::Backspace);
        frames(1);
    }
    ads::SimulatedAdNetwork* net;
    AgeController* gate = nullptr;
};

}  // namespace

TEST(AgeGate, OpensOnAFreshInstallWithTheGameStoodStillAndAcceptDisabled) {
    GateScene s;
    ASSERT_NE(s.gate, nullptr);
    EXPECT_EQ(s.screen(), "age");
    EXPECT_EQ(s.scene.time().timeScale, 0);
    EXPECT_FALSE(s.acceptable());
    EXPECT_EQ(s.gate->acceptLabel->color, (ui::Color32{48, 48, 48, 60}));
    EXPECT_EQ(s.gate->acceptLabel->gameObject().name, "AgeAcceptBtnText");
}

TEST(AgeGate, OnlyWholeNumbersFromOneToNinetyNineEnableAccept) {
    GateScene s;
    struct Case {
        const char* text;
        bool valid;
        int age;
    };
    // The rows share one gate, so each also checks that the last row's state is replaced. A number
    // out of range is still kept as the age (100 stays 100 with accept disabled), while "4.5",
    // coming after "-5", must bring the age back to 0.
    for (Case c : {Case{"1", true, 1}, Case{"99", true, 99}, Case{"007", true, 7},
                   Case{"+5", true, 5}, Case{" 42 ", true, 42}, Case{"0", false, 0},
                   Case{"100", false, 100}, Case{"-5", false, -5}, Case{"4.5", false, 0},
                   Case{"abc", false, 0}, Case{"", false, 0}}) {
        s.field().setText(c.text);
        EXPECT_EQ(s.acceptable(), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(s.gate->age, c.age) << '"' << c.text << '"';
        EXPECT_EQ(s.gate->acceptLabel->color.a, c.valid ? 255 : 60) << '"' << c.text << '"';
    }
}

// A click sounds when an edit leaves a valid age: "2" and "25" give two, deleting back to "2"
// gives one, and the empty field gives none.
TEST(AgeGate, TypingTwoThenFiveClicksTwiceAndDeletingBackIsSilent) {
    GateScene s;
    s.click("InputFieldAge");
    s.type("2");
    s.type("5");
    EXPECT_EQ(s.field().text(), "25");
    EXPECT_EQ(s.clicks(), 2);
    EXPECT_TRUE(s.acceptable());
    // Twelve frames are 0.2 seconds. Without them the two typing clicks would still be counted
    // after the backspace.
    s.frames(12);  // the clicks have sounded
    s.backspace();
    EXPECT_EQ(s.clicks(), 1) << "2 alone is still an age";
    s.frames(12);
    s.backspace();
    EXPECT_EQ(s.clicks(), 0);
    EXPECT_FALSE(s.acceptable());
}

TEST(AgeGate, AcceptingTwentyFiveSavesResumesStartsAdsAndHides) {
    GateScene s;
    s.click("InputFieldAge");
    s.type("25");
    s.click("AgeAcceptBtn");
    // Read back from the save file, so the checks on it prove that accepting wrote the answer and
    // did not just change the record in memory.
    GameData saved = s.stored();
    EXPECT_FALSE(saved.AgeCheck);
    EXPECT_EQ(saved.UserAge, 25);
    EXPECT_EQ(s.scene.time().timeScale, 1);
    EXPECT_EQ(s.events.count("user_age"), 1u);
    EXPECT_EQ(s.events.events().back(),
              (analytics::Event{"user_age", {{"age", static_cast<long long>(25)}}}));
    EXPECT_TRUE(s.net->initialized());
    EXPECT_FALSE(s.net->childDirected());
    EXPECT_EQ(s.net->userAge(), 25);
    EXPECT_EQ(s.ui->data->UserAge, 25) << "the controller took the saved record";
    EXPECT_EQ(s.screen(), "menu");
}

TEST(AgeGate, AcceptingSeventeenMarksAChild) {
    GateScene s;
    // Setting the text directly runs the same validation as typing, so accept is enabled without
    // focusing the field.
    s.field().setText("17");
    s.click("AgeAcceptBtn");
    EXPECT_TRUE(s.net->childDirected());
}

TEST(AgeGate, ThePrivacyButtonOpensTheGamesPageEachTimeAndTheGateStaysStill) {
    test::FakeOpener opener;
    GateScene s;
    s.click("PrivacyPolicyBtn");
    // Compared after the first press alone, so one address and its newline are expected; the later
    // presses are counted through the analytics event.
    EXPECT_EQ(opener.args(), std::string(platform::privacyPolicyAddress()) + "\n");
    s.click("PrivacyPolicyBtn");
    s.click("PrivacyPolicyBtn");
    EXPECT_EQ(s.events.count("open_privacy_policy_age"), 3u);
    EXPECT_EQ(s.scene.time().timeScale, 0);
    EXPECT_EQ(s.screen(), "age");
}

TEST(AgeGate, IsNotShownOnceAnAgeIsKnown) {
    // Nothing is stored here, so start() writes the answered() record, with an age of 30 and
    // AgeCheck off.
    InterfaceScene s;
    s.start();
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_EQ(s.scene.time().timeScale, 1);
}
