#pragma once
// An ad network of our own that runs inside the game: ads load after a delay
// (or fail to, at the fill rate), may come as precache ads first, expire when
// left unshown, and show as the game's own overlays (ad_overlay.h). It tells
// its listeners what happened in the order a real network does: loaded;
// shown, (finished,) clicked, closed; or failed to load, failed to show,
// expired; at the start of the frame after the call or the event that caused
// it. Its clock is real time: ads play on while the game is paused.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/network_settings.h"

namespace bf::ads {

class AdOverlay;

class SimulatedAdNetwork final : public AdNetwork {
public:
    SimulatedAdNetwork(Scene& scene, NetworkSettings settings = {});
    ~SimulatedAdNetwork() override;

    void initialize(std::string_view appKey, int kinds, bool consent) override;
    void setChildDirectedTreatment(bool child) override { child_ = child; }
    void setUserAge(int age) override { age_ = age; }
    void setInterstitialListener(InterstitialListener* l) override { interstitialListener_ = l; }
    void setRewardedVideoListener(RewardedVideoListener* l) override { rewardedListener_ = l; }
    bool isLoaded(int kinds) const override;
    bool isPrecache(int kinds) const override;
    void cache(int kinds) override;
    bool canShow(int kinds) const override;
    bool show(int kinds) override;
    void hide(int kinds) override;

    void beginFrame(Scene& scene) override;

    // What the network was told and what it shows; for tests and the curious.
    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool childDirected() const { return child_; }
    int userAge() const { return age_; }
    // Consent given and not a child.
    bool personalised() const { return consent_ && !child_; }
    // kInterstitial or kRewardedVideo while one is on screen, else 0.
    int fullscreenShowing() const;
    bool bannerShowing() const;
    const NetworkSettings& settings() const { return settings_; }

private:
    enum class Notice {
        Loaded,
        FailedToLoad,
        ShowFailed,
        Shown,
        Finished,
        Clicked,
        Closed,
        Expired
    };
    struct Pending {
        int kind;
        Notice notice;
        bool flag;  // precache for Loaded, watched to the end for Closed
    };
    enum class State { Off, Idle, Loading, Ready, Showing };
    struct Slot {
        int kind = 0;
        State state = State::Off;
        bool precache = false;
        double dueAt = 0;  // Loading: the load ends; Idle: the next try; Ready: expiry (<0 never)
        double upgradeAt = -1;  // a full ad loading behind a ready precache one
        int creative = 0;
    };
    struct Showing {
        Slot* slot = nullptr;
        double startedAt = 0;
        float seconds = 0;
        bool ended = false;
        bool clicked = false;
    };

    Slot* slotFor(int kind);
    const Slot* slotFor(int kind) const;
    // The enabled slots among `kinds`, interstitial first.
    std::vector<Slot*> slotsIn(int kinds);
    std::vector<const Slot*> slotsIn(int kinds) const;
    void startLoad(Slot& s);
    void finishLoad(Slot& s, bool upgrade);
    void makeReady(Slot& s, bool precache);
    void tick(Slot& s);
    bool showFullscreen(Slot& s);
    void closeFullscreen();
    void clickFullscreen();
    void updateBanner();
    AdOverlay& overlay();
    bool draw(float chance);
    void notify(int kind, Notice n, bool flag = false) { pending_.push_back({kind, n, flag}); }
    void deliver();

    Scene& scene_;
    NetworkSettings settings_;
    std::mt19937_64 random_;
    std::unique_ptr<AdOverlay> overlay_;
    Slot interstitial_{kInterstitial};
    Slot banner_{kBanner};
    Slot rewarded_{kRewardedVideo};
    Showing showing_;
    int bannerWanted_ = 0;  // kBannerTop, kBanner (at the bottom) or 0
    int nextCreative_ = 0;
    double now_ = 0;
    bool initialized_ = false;
    bool consent_ = false;
    bool child_ = false;
    int age_ = 0;
    InterstitialListener* interstitialListener_ = nullptr;
    RewardedVideoListener* rewardedListener_ = nullptr;
    std::vector<Pending> pending_;
};

// Makes a simulated network the scene's ad network (the service AdNetwork).
SimulatedAdNetwork& useSimulatedNetwork(Scene& scene, NetworkSettings settings = {});

}  // namespace bf::ads
