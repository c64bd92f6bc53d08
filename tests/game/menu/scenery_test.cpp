/*
 * Runs the music controller and the child spawner through whole scene frames of 0.02 s and checks
 * what the audio service and the object tree show after them. The music tests share a fixture with
 * a scene, its audio service and one object that holds both source and controller. Their tracks
 * are generated clips a few frames long, so many track changes fit into a short run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/menu/child_spawner.h"
#include "game/menu/music_controller.h"

using namespace bf;

namespace {

// The length alone sets how long a track plays: 0.05 s at 8000 samples a second is 400 samples.
ClipPtr tone(const char* name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(size_t(seconds * c->sampleRate), int16_t(1000));
    return c;
}

struct Music : testing::Test {
    // Members are initialised in the order they are declared, so the scene comes first and the
    // source is on the object before the controller.
    Scene scene;
    Audio* audio = &scene.setService(std::make_unique<Audio>());
    GameObject& obj = scene.create("music");
    AudioSource& source = obj.add<AudioSource>();
    MusicController& music = obj.add<MusicController>();
    Music() { random::seed(63); }
};

TEST_F(Music, ASingleTrackPlaysAgainAsSoonAsItEnds) {
    music.musicList = {tone("only", 0.09)};
    for (int i = 0; i < 100; ++i) {
        scene.frame(0.02f);
        // Restarted in the very frame the source reports silence: never a frame without it.
        EXPECT_TRUE(source.isPlaying()) << "frame " << i;
    }
    // 0.09 s is 4.5 steps of 0.02 s, so a track is used up in its fifth frame, and 100 / 5 gives
    // 20 starts.
    EXPECT_EQ(audio->voicesStarted(),
              20u);  // two seconds of a track a little under five frames long
    for (const auto& v : audio->voices()) {
        EXPECT_TRUE(v.oneShot);
        EXPECT_EQ(v.clip->name, "only");
    }
}

TEST_F(Music, EveryTrackOfTheListComesUp) {
    music.musicList = {tone("a", 0.05), tone("b", 0.05), tone("c", 0.05)};
    std::set<int32_t> picked;
    // A track of 0.05 s is over within three frames, which leaves dozens of picks in 200.
    for (int i = 0; i < 200; ++i) {
        scene.frame(0.02f);
        picked.insert(music.currentTrack);
        for (const auto& v : audio->voices())
            EXPECT_EQ(v.clip, music.musicList[size_t(music.currentTrack)]);
    }
    EXPECT_EQ(picked, (std::set<int32_t>{0, 1, 2}));
}

TEST(ChildSpawnerTest, LeavesExactlyFiveChildrenAtItsPlaceUnrotated) {
    Scene scene;
    GameObject tmpl("puff");
    tmpl.setLocalRotation(Quat::euler(0, 70, 0));  // the copies are placed unrotated all the same
    GameObject& spawner = scene.create("spawner");
    spawner.setPosition({3, 4, 5});
    spawner.setRotation(Quat::euler(10, 30, 0));
    spawner.add<ChildSpawner>().go = tmpl;
    for (int frame = 1; frame <= 8; ++frame) {
        scene.frame(0.02f);
        EXPECT_EQ(spawner.childCount(), size_t(std::min(frame, 5))) << "frame " << frame;
    }
    // Switching the spawner off and on must neither add a sixth child nor lose one of the five.
    spawner.setActive(false);
    scene.frame(0.02f);
    spawner.setActive(true);
    for (int i = 0; i < 6; ++i) scene.frame(0.02f);
    ASSERT_EQ(spawner.childCount(), 5u);
    for (const auto& c : spawner.children()) {
        EXPECT_EQ(c->name, "puff");
        EXPECT_NEAR(distance(c->position(), Vec3{3, 4, 5}), 0, 1e-4f);
        EXPECT_NEAR(angleBetween(c->rotation(), Quat::identity()), 0, 0.05f);
    }
}

}  // namespace
