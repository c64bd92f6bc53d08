#pragma once
// How the simulated network behaves: read from ad_network.json in the data
// directory. The defaults let a player meet every outcome in normal play:
// now and then no ad, an ad that fails to show, one that expires unseen, a
// precache ad first.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace bf::ads {

struct NetworkSettings {
    float fillRate = 0.8f;           // share of loads that bring an ad; the rest fail to load
    float loadDelaySeconds = 1.5f;   // from a request to loaded (or failed)
    float retryDelaySeconds = 5;     // after a failed load, until the network tries again
    float showFailureRate = 0.05f;   // share of shows that fail
    float precacheShare = 0.25f;     // share of loaded ads that are precache ones
    float expireAfterSeconds = 120;  // a ready ad not shown by then expires; 0 never
    float interstitialSeconds = 5;   // length of an interstitial
    float rewardedVideoSeconds =
        12;                        // length of a rewarded video; its close button waits for the end
    std::optional<uint64_t> seed;  // fixes the draws; otherwise they differ every run
};

inline constexpr const char* kNetworkSettingsFileName = "ad_network.json";

// A missing file gives the defaults. A value of the wrong type or out of range
// is logged and left at its default; so is an unreadable file.
NetworkSettings loadNetworkSettings(const std::filesystem::path& file);

}  // namespace bf::ads
