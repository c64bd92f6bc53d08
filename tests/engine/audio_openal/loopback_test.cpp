// The OpenAL backend rendering into memory: what is played is really mixed,
// at the gains and on the side the scene says.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio_openal/openal_audio.h"
#include "engine/core/game_object.h"
#include "tests_support/audio_scene.h"

namespace bf {
namespace {

constexpr int kRate = 44100;
constexpr float kDt = 0.02f;  // 882 frames
// The device dithers its 16-bit output, so silence is a hiss of about 0.5.
constexpr double kSilence = 2;

ClipPtr sine(double seconds, double hz = 440) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = kRate;
    for (int i = 0; i < int(seconds * kRate); ++i)
        c->samples.push_back(int16_t(12000 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
    return c;
}

struct Level {
    double left = 0, right = 0;
    double both() const { return std::sqrt((left * left + right * right) / 2); }
};

std::unique_ptr<AudioBackend> openLoopback() {
    std::string error;
    auto device = OpenAlAudio::openLoopback(kRate, error);
    EXPECT_TRUE(device) << error;
    return device;  // the service goes silent without one, which SetUp catches
}

class LoopbackTest : public ::testing::Test, protected test::AudioScene {
protected:
    LoopbackTest() : AudioScene(openLoopback()) {}
    void SetUp() override {
        ASSERT_EQ(audio->backend().name(), "loopback");
        device = static_cast<OpenAlAudio*>(&audio->backend());
        source->clip = sine(0.25);
    }
    // One scene frame and the samples the device mixes meanwhile (RMS per channel).
    Level frame() {
        scene.frame(kDt);
        std::vector<int16_t> out(size_t(kDt * kRate + 0.5f) * 2);
        device->render(out);
        Level l;
        for (size_t i = 0; i < out.size(); i += 2) {
            l.left += double(out[i]) * out[i];
            l.right += double(out[i + 1]) * out[i + 1];
        }
        double frames = double(out.size() / 2);
        l.left = std::sqrt(l.left / frames);
        l.right = std::sqrt(l.right / frames);
        return l;
    }

    // A change reaches the mix within a frame or two, smoothed over a few samples.
    Level settled() {
        frame();
        frame();
        return frame();
    }

    OpenAlAudio* device = nullptr;
};

TEST_F(LoopbackTest, APlayedClipIsMixedUntilItEnds) {
    EXPECT_LT(frame().both(), kSilence);
    source->play();
    for (int i = 1; i < 12; ++i) EXPECT_GT(frame().both(), 1000) << "frame " << i;
    for (int i = 0; i < 4; ++i) frame();  // 0.3 s: the clip has run out
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(frame().both(), kSilence);

    source->play();
    frame();
    source->stop();
    EXPECT_LT(settled().both(), kSilence);
}

TEST_F(LoopbackTest, ListenerVolumeAndMixerScaleWhatIsHeard) {
    AudioMixer& mixer = audio->mixer();
    mixer.exposeVolume("SFX Sounds", mixer.addGroup("SFX"));
    source->outputGroup = "SFX";
    source->loop = true;
    source->play();
    double full = settled().both();
    ASSERT_GT(full, 1000);

    audio->setListenerVolume(0.5f);
    EXPECT_NEAR(settled().both() / full, 0.5, 0.03);
    mixer.setFloat("SFX Sounds", -6.0206f);
    EXPECT_NEAR(settled().both() / full, 0.25, 0.02);
    audio->setListenerVolume(0);
    EXPECT_LT(settled().both(), kSilence);
}

TEST_F(LoopbackTest, PositionalSoundsPanAndFadeInTheScenesFrame) {
    auto& ears = scene.create("camera");
    ears.add<AudioListener>();
    source->loop = true;
    source->spatialBlend = 1;
    source->minDistance = 1;
    source->maxDistance = 100;
    obj->setPosition({2, 0, 0});  // to the right of a listener looking along +Z
    source->play();
    Level near = settled();
    EXPECT_GT(near.right, 2 * near.left);

    ears.setRotation(Quat::euler(0, 180, 0));  // turned round: now on the left
    Level turned = settled();
    EXPECT_GT(turned.left, 2 * turned.right);

    obj->setPosition({-50, 0, 0});  // still on the left, 25 times as far
    Level far = settled();
    EXPECT_NEAR(far.both() / turned.both(), 2.0 / 50, 0.01);
}

TEST_F(LoopbackTest, TimeScaleZeroHoldsGameSoundsUntilTheGameGoesOn) {
    source->loop = true;
    source->play();
    frame();
    scene.setTimeScale(0);
    EXPECT_LT(settled().both(), kSilence);
    scene.setTimeScale(1);
    EXPECT_GT(settled().both(), 1000);
}

}  // namespace
}  // namespace bf
