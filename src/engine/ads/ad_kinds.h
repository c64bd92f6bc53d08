#pragma once
// Ad kinds as the network numbers them. They combine by bitwise or: a call
// with 135 speaks of interstitials, banners and rewarded videos at once.
namespace bf::ads {

inline constexpr int kInterstitial = 3;
inline constexpr int kBanner = 4;
inline constexpr int kBannerTop = 16;  // a banner shown at the top of the screen
inline constexpr int kRewardedVideo = 128;
// What the game enables when it initialises the network.
inline constexpr int kGameAdKinds = kInterstitial | kBanner | kRewardedVideo;

constexpr bool hasInterstitial(int kinds) { return (kinds & kInterstitial) != 0; }
constexpr bool hasBanner(int kinds) { return (kinds & (kBanner | kBannerTop)) != 0; }
constexpr bool hasRewardedVideo(int kinds) { return (kinds & kRewardedVideo) != 0; }

}  // namespace bf::ads
