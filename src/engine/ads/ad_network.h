#pragma once
// What the game asks of an ad network, and what the network tells it back.
// The network is a scene service; it delivers every notification on the main
// thread, from within the scene's frame, never from inside one of the calls
// below.
#include <string_view>

#include "engine/ads/ad_kinds.h"
#include "engine/core/scene.h"

namespace bf::ads {

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShowFailed() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialExpired() = 0;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished() = 0;
    virtual void onRewardedVideoClicked() = 0;
    // `finished`: watched to the end.
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
};

// Every call takes ad kinds (ad_kinds.h), alone or combined. Before
// initialize, nothing loads and nothing can be shown.
class AdNetwork : public SceneSystem {
public:
    // Once per run: starts loading ads of `kinds` for the application `appKey`,
    // personalised only with `consent`.
    virtual void initialize(std::string_view appKey, int kinds, bool consent) = 0;
    // Call before initialize.
    virtual void setChildDirectedTreatment(bool child) = 0;
    virtual void setUserAge(int age) = 0;
    // The listener must outlive the network or be unset (null) before it goes.
    virtual void setInterstitialListener(InterstitialListener* listener) = 0;
    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;

    // An ad of one of the kinds is ready.
    virtual bool isLoaded(int kinds) const = 0;
    // The ready ad is a precache one (cheaper, loaded first).
    virtual bool isPrecache(int kinds) const = 0;
    // Asks for an ad of each kind; replaces a ready precache ad by a full one.
    virtual void cache(int kinds) = 0;
    virtual bool canShow(int kinds) const = 0;
    // False when nothing was shown.
    virtual bool show(int kinds) = 0;
    // Takes a banner off the screen.
    virtual void hide(int kinds) = 0;
};

}  // namespace bf::ads
