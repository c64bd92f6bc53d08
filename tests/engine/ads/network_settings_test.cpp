// The network's settings file: what it may set, and what happens to bad values.
#include "engine/ads/network_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests_support/temp_dir.h"

using namespace bf;
using namespace bf::ads;

namespace {

NetworkSettings read(const std::string& text) {
    test::TempDir dir;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. The directory lives until the settings have been returned.
    std::ofstream(dir / kNetworkSettingsFileName) << text;
    return loadNetworkSettings(dir / kNetworkSettingsFileName);
}

}  // namespace

TEST(NetworkSettings, TheDefaultsLetEveryOutcomeHappen) {
    test::TempDir dir;
    NetworkSettings s = loadNetworkSettings(dir / "missing.json");
    // Strictly between 0 and 1, so that with no file at all some loads bring an ad and some do
    // not.
    EXPECT_GT(s.fillRate, 0);
    EXPECT_LT(s.fillRate, 1);
    EXPECT_GT(s.showFailureRate, 0);
    EXPECT_GT(s.precacheShare, 0);
    EXPECT_GT(s.expireAfterSeconds, 0);
    EXPECT_FALSE(s.seed);
}

TEST(NetworkSettings, EveryValueCanBeSet) {
    // Several values sit on the edge of what is accepted: a fill rate of 1, and a failure rate and
    // an expiry of 0. The fractions are 0.5, which a float holds exactly, so plain equality works.
    NetworkSettings s =
        read(R"({"fill_rate": 1, "load_delay_seconds": 0.5, "retry_delay_seconds": 9,
        "show_failure_rate": 0, "precache_share": 0.5, "expire_after_seconds": 0,
        "interstitial_seconds": 3, "rewarded_video_seconds": 20, "seed": 42})");
    EXPECT_EQ(s.fillRate, 1);
    EXPECT_EQ(s.loadDelaySeconds, 0.5f);
    EXPECT_EQ(s.retryDelaySeconds, 9);
    EXPECT_EQ(s.showFailureRate, 0);
    EXPECT_EQ(s.precacheShare, 0.5f);
    EXPECT_EQ(s.expireAfterSeconds, 0);
    EXPECT_EQ(s.interstitialSeconds, 3);
    EXPECT_EQ(s.rewardedVideoSeconds, 20);
    EXPECT_EQ(s.seed, 42u);
}

TEST(NetworkSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
    // Bad values are compared with a default-constructed object, so changing a default does not
    // break this test.
    const NetworkSettings d;
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each case pairs one bad entry with a good show_failure_rate. The bad ones are too high, of
    // the wrong type, too low, a zero duration, a negative seed and a misspelt name.
    for (Case c :
         {Case{R"({"fill_rate": 1.5, "show_failure_rate": 0.5})", "fill_rate"},
          Case{R"({"fill_rate": "all", "show_failure_rate": 0.5})", "fill_rate"},
          Case{R"({"fill_rate": -0.1, "show_failure_rate": 0.5})", "fill_rate"},
          Case{R"({"interstitial_seconds": 0, "show_failure_rate": 0.5})", "interstitial_seconds"},
          Case{R"({"seed": -3, "show_failure_rate": 0.5})", "seed"},
          Case{R"({"fil_rate": 1, "show_failure_rate": 0.5})", "unknown setting fil_rate"}}) {
        // A fresh capture for each case, opened before the load, so a message from an earlier case
        // cannot satisfy this one.
        log::Capture log;
        NetworkSettings s = read(c.text);
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
        EXPECT_EQ(s.fillRate, d.fillRate) << c.text;
        EXPECT_EQ(s.interstitialSeconds, d.interstitialSeconds) << c.text;
        EXPECT_FALSE(s.seed) << c.text;
        EXPECT_EQ(s.showFailureRate, 0.5f) << "the good values beside it count: " << c.text;
    }
    // Broken syntax, valid JSON that is not an object, and no text at all give the same message
    // and leave the defaults.
    for (const char* broken : {"{", "[1, 2]", ""}) {
        log::Capture log;
        NetworkSettings s = read(broken);
        EXPECT_EQ(s.fillRate, d.fillRate);
        EXPECT_TRUE(log.contains("not a JSON object")) << broken;
    }
}
