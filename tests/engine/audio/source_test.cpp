// Sources on scene objects, timed by the Audio service over the silent
// backend: how long a clip plays, what stops it, what pauses it, and what
// the backend is told about gains and positions.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests_support/audio_scene.h"

namespace bf {
namespace {

ClipPtr clipOf(double seconds, int rate = 8000) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->sampleRate = rate;
    c->samples.assign(size_t(seconds * rate), 1000);
    return c;
}

class SourceTest : public ::testing::Test, protected test::AudioScene {
protected:
    static constexpr float kDt = 0.125f;  // exact in binary, so lengths land on frames

    SourceTest() : AudioScene(std::make_unique<SilentAudio>()) {
        silent = static_cast<SilentAudio*>(&audio->backend());
        source->clip = halfSecond;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kDt);
    }
    const SilentAudio::Voice* onlyVoice() const {
        auto v = audio->voices();
        return v.size() == 1 ? silent->voice(v[0].id) : nullptr;
    }

    ClipPtr halfSecond = clipOf(0.5);
    SilentAudio* silent = nullptr;
};

TEST_F(SourceTest, PlaysOnceForTheLengthOfItsClip) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent->voiceCount(), 1u);
    frames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.375);
    frames(1);  // 0.5 s have passed: the clip has run out
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(silent->voiceCount(), 0u);
    frames(4);
    EXPECT_EQ(audio->voicesStarted(), 1u);  // and it never starts again by itself
}

TEST_F(SourceTest, PlayRestartsWhileOneShotsAndLoopsGoOn) {
    source->play();
    frames(2);
    source->play();
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(audio->voices().size(), 1u);

    source->playOneShot(clipOf(1.0));
    EXPECT_EQ(audio->voices().size(), 2u);
    frames(4);  // the clip is over, the one-shot still sounds, which counts as playing
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    frames(4);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    frames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u);
}

TEST_F(SourceTest, DeactivationStopsItAndActivationPlaysIfAskedTo) {
    source->play();
    frames(1);
    obj->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u);
    obj->setActive(true);
    EXPECT_FALSE(source->isPlaying());

    // The rocket's explosion: activating its object plays the sound.
    source->playOnEnable = true;
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    scene.destroy(*obj);
    frames(1);
    EXPECT_EQ(silent->voiceCount(), 0u);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(SourceTest, InactiveOrServicelessSourcesStaySilent) {
    obj->setActive(false);
    {
        log::Capture logs;
        source->play();
        EXPECT_TRUE(logs.contains("inactive"));
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voicesStarted(), 0u);

    Scene bare;
    auto& o = bare.create("mute");
    auto& s = o.add<AudioSource>();
    s.clip = halfSecond;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    bare.frame(kDt);
}

TEST_F(SourceTest, TimeScaleZeroPausesGameSoundsButNotInterfaceOnes) {
    auto& uiObj = scene.create("ui");
    auto& click = uiObj.add<AudioSource>();
    click.clip = halfSecond;
    click.ignoreTimeScale = true;
    source->play();
    click.play();
    scene.setTimeScale(0);
    frames(4);
    EXPECT_FALSE(click.isPlaying());  // real time went on for the interface
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    ASSERT_TRUE(onlyVoice());
    EXPECT_TRUE(onlyVoice()->paused);
    frames(40);
    EXPECT_TRUE(source->isPlaying());

    // Any other scale: real time again, neither slowed nor sped up.
    scene.setTimeScale(0.25f);
    frames(1);
    EXPECT_FALSE(onlyVoice()->paused);
    frames(3);
    EXPECT_FALSE(source->isPlaying());

    // Started while the game stands still: paused from the first sample.
    scene.setTimeScale(0);
    source->play();
    ASSERT_TRUE(onlyVoice());
    EXPECT_TRUE(onlyVoice()->paused);
}

TEST_F(SourceTest, PositionalSourcesFadeWithDistanceFromTheListener) {
    auto& ears = scene.create("camera");
    ears.add<AudioListener>();
    source->volume = 0.8f;
    source->minDistance = 2;
    source->maxDistance = 10;
    struct Case {
        float blend, distance, gain;
    };
    const Case cases[] = {
        {1, 1, 0.8f},   {1, 2, 0.8f},    {1, 4, 0.4f},  {1, 10, 0.16f},
        {1, 40, 0.16f}, {0.5f, 4, 0.6f}, {0, 40, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " at " << c.distance);
        source->spatialBlend = c.blend;
        obj->setPosition({0, 0, c.distance});
        source->play();
        frames(1);
        ASSERT_TRUE(onlyVoice());
        EXPECT_NEAR(onlyVoice()->params.gain, c.gain, 1e-5);
        EXPECT_EQ(onlyVoice()->params.positional, c.blend > 0);
    }

    // The listener moves and turns: the backend hears of it at the end of the frame.
    source->spatialBlend = 1;
    obj->setPosition({0, 0, 8});
    ears.setPosition({0, 0, 4});
    ears.setRotation(Quat::euler(0, 90, 0));
    frames(1);
    EXPECT_NEAR(onlyVoice()->params.gain, 0.4f, 1e-5);
    EXPECT_EQ(onlyVoice()->params.position, Vec3(0, 0, 8));
    EXPECT_EQ(silent->listener().position, Vec3(0, 0, 4));
    EXPECT_NEAR(silent->listener().forward.x, 1, 1e-5);

    // Without a listener the world origin hears.
    ears.setActive(false);
    frames(1);
    EXPECT_NEAR(onlyVoice()->params.gain, 0.25f * 0.8f, 1e-5);
}

TEST_F(SourceTest, MixerGroupsAndTheListenerVolumeReachTheBackend) {
    AudioMixer& mixer = audio->mixer();
    mixer.exposeVolume("SFX Sounds", mixer.addGroup("SFX"));
    source->outputGroup = "SFX";
    source->loop = true;
    source->play();
    mixer.setFloat("SFX Sounds", -6.0206f);
    audio->setListenerVolume(0);
    frames(1);
    EXPECT_NEAR(onlyVoice()->params.gain, 0.5f, 1e-4);
    EXPECT_EQ(silent->listenerVolume(), 0);
    audio->setListenerVolume(3);
    frames(1);
    EXPECT_EQ(silent->listenerVolume(), 1);

    // An unknown group plays through the master, with one warning however often.
    source->outputGroup = "Voices";
    log::Capture logs;
    source->play();
    source->play();
    frames(1);
    EXPECT_EQ(logs.count("no mixer group 'Voices'"), 1u);
    EXPECT_NEAR(onlyVoice()->params.gain, 1, 1e-6);
}

TEST_F(SourceTest, CopiesOfATemplatePlayTheTemplatesClip) {
    GameObject explosion("rocketExplossion");
    auto& s = explosion.add<AudioSource>();
    s.clip = halfSecond;
    s.playOnEnable = true;
    s.spatialBlend = 1;
    GameObject& copy = scene.instantiate(explosion);
    EXPECT_TRUE(copy.get<AudioSource>()->isPlaying());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio->voicesStarted(), 1u);
}

}  // namespace
}  // namespace bf
