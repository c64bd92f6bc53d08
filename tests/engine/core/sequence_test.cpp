/*
 * Checks when coroutine sequences start, resume, end and report errors. Two small behaviours start
 * a sequence from their own callbacks, and the tests step the scene frame by frame and read what
 * the sequence wrote down before and after its wait. Frame numbers start at 1, so a recorded 0
 * means the sequence never got that far.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace bf;

namespace {
class Waiter : public Behaviour<Waiter> {
public:
    float seconds = 0;
    bool startInUpdate = false;
    uint64_t startedFrame = 0, resumedFrame = 0;
    // Negative until the wait is over; the game time test loops on that.
    double resumedAt = -1;
    bool started = false;
    Sequence run() {
        startedFrame = scene()->time().frameCount;
        co_await waitSeconds(seconds);
        resumedFrame = scene()->time().frameCount;
        resumedAt = scene()->time().unscaledTime;
    }
    void onStart() override {
        if (!startInUpdate) startSequence(run());
    }
    void onUpdate() override {
        if (startInUpdate && !started) {
            // Set before starting, so later updates do not start a second sequence.
            started = true;
            startSequence(run());
        }
    }
};

class Failing : public Behaviour<Failing> {
public:
    Sequence run() {
        // Waiting first makes the throw happen when the scene resumes the sequence, a frame after
        // the start.
        co_await waitSeconds(0);
        throw std::runtime_error("sequence failed");
    }
    void onStart() override { startSequence(run()); }
};
}  // namespace

TEST(Sequences, WaitZeroResumesOnTheNextFrameNeverTheSame) {
    for (bool inUpdate : {false, true}) {
        Scene scene;
        auto& w = scene.create("w").add<Waiter>();
        w.startInUpdate = inUpdate;
        scene.frame(0.02f);
        EXPECT_EQ(w.startedFrame, 1u);
        EXPECT_EQ(w.resumedFrame, 0u);
        scene.frame(0.02f);
        EXPECT_EQ(w.resumedFrame, 2u);
    }
}

TEST(Sequences, WaitIsInGameTime) {
    Scene scene;
    scene.setTimeScale(0.5f);
    auto& w = scene.create("w").add<Waiter>();
    w.seconds = 2;
    // 2 s of game time at half speed is 4 s of real time, or 200 frames; the cap of 300 ends the
    // loop if it never resumes.
    for (int i = 0; i < 300 && w.resumedAt < 0; ++i) scene.frame(0.02f);
    // Started at the end of frame one (0.02 s of real time).
    EXPECT_NEAR(w.resumedAt - 0.02, 4.0, 0.021);
}

TEST(Sequences, EndWhenTheObjectIsDeactivatedOrDestroyed) {
    Scene scene;
    GameObject& a = scene.create("a");
    auto& w = a.add<Waiter>();
    w.seconds = 0.1f;
    scene.frame(0.02f);
    a.setActive(false);
    for (int i = 0; i < 20; ++i) scene.frame(0.02f);
    // Twenty frames are 0.4 s, well past the 0.1 s wait, so neither the inactive time nor coming
    // back may resume the old sequence.
    a.setActive(true);
    for (int i = 0; i < 20; ++i) scene.frame(0.02f);
    EXPECT_EQ(w.resumedFrame, 0u);

    GameObject& b = scene.create("b");
    b.add<Waiter>().seconds = 0.1f;
    scene.frame(0.02f);
    // Only one frame has run, so the sequence is still suspended in its wait when its owner goes.
    scene.destroy(b);
    for (int i = 0; i < 20; ++i) scene.frame(0.02f);  // no use after free (sanitizers watch)
}

TEST(Sequences, AThrowingSequenceIsLogged) {
    log::Capture logs;
    Scene scene;
    scene.create("seq owner").add<Failing>();
    scene.frame(0.02f);
    scene.frame(0.02f);
    EXPECT_TRUE(logs.contains("sequence of 'seq owner' threw: sequence failed"));
}
