// The mixer: levels in decibels as the options panel sets them, and gains
// down the group tree.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bf {
namespace {

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        music = mixer.addGroup("Music");
        sfx = mixer.addGroup("SFX");
        mixer.exposeVolume("Music", music);
        mixer.exposeVolume("SFX Sounds", sfx);
    }
    AudioMixer mixer;
    int music = -1, sfx = -1;
};

TEST_F(MixerTest, SliderLevelsInDecibelsGiveTheSliderGain) {
    struct Case {
        float slider;
        float db;
    };
    // Slider at 1, at half, and the two defaults of the record.
    for (Case c :
         {Case{1, 0}, Case{0.5f, -6.0206f}, Case{0.12f, -18.4164f}, Case{0.15f, -16.4782f}}) {
        SCOPED_TRACE(c.slider);
        ASSERT_TRUE(mixer.setFloat("Music", 20 * std::log10(c.slider)));
        float db = 99;
        ASSERT_TRUE(mixer.getFloat("Music", db));
        EXPECT_NEAR(db, c.db, 1e-3);
        EXPECT_NEAR(mixer.gain(music), c.slider, 1e-5);
        EXPECT_FLOAT_EQ(mixer.gain(sfx), 1);  // the other group is untouched
    }
}

TEST_F(MixerTest, OutOfRangeLevelsAreClampedAndBadOnesRefused) {
    // A slider at 0 sends minus infinity: silence, not a broken mixer.
    EXPECT_TRUE(mixer.setFloat("SFX Sounds", -std::numeric_limits<float>::infinity()));
    float db = 0;
    EXPECT_TRUE(mixer.getFloat("SFX Sounds", db));
    EXPECT_EQ(db, kMixerMinDb);
    EXPECT_EQ(mixer.gain(sfx), 0);

    EXPECT_TRUE(mixer.setFloat("SFX Sounds", 35));
    EXPECT_TRUE(mixer.getFloat("SFX Sounds", db));
    EXPECT_EQ(db, kMixerMaxDb);
    EXPECT_NEAR(mixer.gain(sfx), 10, 1e-4);

    EXPECT_FALSE(mixer.setFloat("SFX Sounds", std::nanf("")));
    EXPECT_TRUE(mixer.getFloat("SFX Sounds", db));
    EXPECT_EQ(db, kMixerMaxDb);  // unchanged

    EXPECT_FALSE(mixer.setFloat("Voices", -3));
    EXPECT_FALSE(mixer.getFloat("Voices", db));
    EXPECT_FALSE(mixer.getFloat("SFX", db));  // a group name is not a parameter
}

TEST_F(MixerTest, GainsMultiplyDownTheTree) {
    int ui = mixer.addGroup("UI", sfx);
    EXPECT_EQ(mixer.addGroup("UI", music), ui);  // names are unique
    EXPECT_EQ(mixer.group(ui).parent, sfx);
    mixer.setVolumeDb(AudioMixer::kMaster, -6.0206f);
    mixer.setVolumeDb(sfx, -6.0206f);
    EXPECT_NEAR(mixer.gain(ui), 0.25f, 1e-4);
    EXPECT_NEAR(mixer.gain(music), 0.5f, 1e-4);
    EXPECT_EQ(mixer.findGroup("Master"), AudioMixer::kMaster);
    EXPECT_EQ(mixer.findGroup("Nope"), -1);
}

}  // namespace
}  // namespace bf
