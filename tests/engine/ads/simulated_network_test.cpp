// The simulated network on its own: what it tells its listeners, and when,
// for each kind; its fill rate, failures, expiry, precache ads and key check;
// and the overlays a player sees and presses.
#include "engine/ads/simulated_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/build_settings.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"

using namespace bf;
using namespace bf::ads;

namespace {

// The length of one frame. Each wait below is a whole number of these steps.
constexpr float kDt = 0.1f;
// 48 lower-case hexadecimal digits, the form that the bad keys further down depart from.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Every notification as one line, in the order it arrived.
struct Heard : InterstitialListener, RewardedVideoListener {
    std::vector<std::string> lines;
    void onInterstitialLoaded(bool p) override {
        lines.push_back(p ? "i loaded precache" : "i loaded");
    }
    void onInterstitialFailedToLoad() override { lines.push_back("i failed to load"); }
    void onInterstitialShowFailed() override { lines.push_back("i failed to show"); }
    void onInterstitialShown() override { lines.push_back("i shown"); }
    void onInterstitialClicked() override { lines.push_back("i clicked"); }
    void onInterstitialClosed() override { lines.push_back("i closed"); }
    void onInterstitialExpired() override { lines.push_back("i expired"); }
    void onRewardedVideoLoaded(bool p) override {
        lines.push_back(p ? "r loaded precache" : "r loaded");
    }
    void onRewardedVideoFailedToLoad() override { lines.push_back("r failed to load"); }
    void onRewardedVideoShowFailed() override { lines.push_back("r failed to show"); }
    void onRewardedVideoShown() override { lines.push_back("r shown"); }
    void onRewardedVideoFinished() override { lines.push_back("r finished"); }
    void onRewardedVideoClicked() override { lines.push_back("r clicked"); }
    void onRewardedVideoClosed(bool f) override {
        lines.push_back(f ? "r closed finished" : "r closed early");
    }
    void onRewardedVideoExpired() override { lines.push_back("r expired"); }
    // Hands over the lines and leaves the list empty, so each check sees only what arrived since
    // the last one.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// Settings with the chance taken out: loads succeed, shows succeed and no ad is a precache one.
// The waits in the tests are worked out from these times: 1 s to load, 2 s before a retry, 2 s for
// an interstitial and 3 s for a video. A test that wants a failure or an expiry changes one field.
NetworkSettings certain() {
    NetworkSettings s;
    s.fillRate = 1;
    s.showFailureRate = 0;
    s.precacheShare = 0;
    s.loadDelaySeconds = 1;
    s.retryDelaySeconds = 2;
    s.expireAfterSeconds = 0;
    s.interstitialSeconds = 2;
    s.rewardedVideoSeconds = 3;
    s.seed = 7;
    return s;
}

class NetworkTest : public ::testing::Test {
protected:
    // Has to come before anything that uses net_, which is null until then. The listeners are set
    // before initialize, so that no early notification can be missed.
    void start(NetworkSettings s, int kinds = kGameAdKinds) {
        net_ = &useSimulatedNetwork(scene_, s);
        net_->setInterstitialListener(&heard_);
        net_->setRewardedVideoListener(&heard_);
        net_->initialize(kKey, kinds, false);
    }
    void seconds(float s) {
        // The small allowance absorbs the rounding error of adding 0.1f again and again, which
        // could otherwise cost an extra frame. Times that are not a multiple of the step round up:
        // seconds(1.05f) runs 11 frames, or 1.1 s.
        for (float t = 0; t < s - 1e-4f; t += kDt) scene_.frame(kDt);
    }
    // Presses a widget of the overlay the way the event system does.
    bool press(const char* name) {
        // Looks only below the overlay's root and refuses a button that is missing or inactive, so
        // a false result means the player could not have pressed it. The click handler runs at
        // once, outside any frame. The named object has to carry a Button, as the pointer is used
        // unchecked.
        for (auto& r : scene_.roots())
            if (r->name == "AdOverlay")
                if (GameObject* o = find(*r, name); o && o->activeInHierarchy()) {
                    o->get<ui::Button>()->onClick.invoke();
                    return true;
                }
        return false;
    }
    bool visible(const char* name) {
        // Searches all roots, and gives false both for an object that is inactive and for one that
        // does not exist.
        for (auto& r : scene_.roots())
            if (GameObject* o = find(*r, name)) return o->activeInHierarchy();
        return false;
    }
    // Depth first, a parent before its children, and the first match wins. Whether the object is
    // active is left to the callers.
    static GameObject* find(GameObject& o, const std::string& name) {
        if (o.name == name) return &o;
        for (auto& c : o.children())
            if (GameObject* f = find(*c, name)) return f;
        return nullptr;
    }

    Scene scene_;
    SimulatedAdNetwork* net_ = nullptr;
    Heard heard_;
};

}  // namespace

TEST_F(NetworkTest, AnInterstitialLoadsAfterTheDelayAndTellsShownClickedClosedInOrder) {
    start(certain(), kInterstitial);
    // Nine frames fall short of the 1 s load delay; the two after them carry the clock to 1.1 s.
    seconds(0.9f);
    EXPECT_FALSE(net_->isLoaded(kInterstitial));
    seconds(0.2f);
    EXPECT_TRUE(net_->isLoaded(kInterstitial));
    EXPECT_FALSE(net_->isPrecache(kInterstitial));
    EXPECT_EQ(heard_.take(), std::vector<std::string>{"i loaded"});

    ASSERT_TRUE(net_->show(kInterstitial));
    EXPECT_TRUE(heard_.lines.empty()) << "nothing is told from inside the call";
    EXPECT_EQ(net_->fullscreenShowing(), kInterstitial);
    EXPECT_TRUE(visible("AdCloseButton")) << "an interstitial can be closed at once";
    EXPECT_TRUE(visible("AdCallToAction"));
    // Notifications arrive with a later frame, so one is run between showing the ad and pressing
    // its buttons.
    seconds(kDt);
    EXPECT_TRUE(press("AdCallToAction"));
    EXPECT_TRUE(press("AdCallToAction"));  // a second click is not a second notification
    EXPECT_TRUE(press("AdCloseButton"));
    // The overlay goes as soon as the button is pressed, whereas the notification is only looked
    // for after the next frame.
    EXPECT_FALSE(visible("AdFullscreen"));
    seconds(kDt);
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"i shown", "i clicked", "i closed"}));
    // The next one is already on its way.
    seconds(1);
    // Nothing here asked for this ad. The 1.1 s since closing cover the 1 s load delay.
    EXPECT_EQ(heard_.take(), std::vector<std::string>{"i loaded"});
}

TEST_F(NetworkTest, ARewardedVideoKeepsItsCloseButtonForTheEndAndTellsShownFinishedClickedClosed) {
    start(certain(), kRewardedVideo);
    seconds(1.1f);
    ASSERT_TRUE(net_->canShow(kRewardedVideo));
    ASSERT_TRUE(net_->show(kRewardedVideo));
    // The ad on screen no longer counts as one that can be shown.
    EXPECT_FALSE(net_->canShow(kRewardedVideo));
    EXPECT_FALSE(net_->show(kRewardedVideo)) << "one full-screen ad at a time";
    // 2.5 s of the 3 s video, so both buttons are still hidden and a press finds nothing to act
    // on.
    seconds(2.5f);
    EXPECT_FALSE(visible("AdCloseButton"));
    EXPECT_FALSE(visible("AdCallToAction"));
    EXPECT_FALSE(press("AdCloseButton"));
    // Takes the video to 3.1 s, just past its end.
    seconds(0.6f);
    EXPECT_TRUE(visible("AdCloseButton"));
    EXPECT_TRUE(press("AdCallToAction"));
    EXPECT_TRUE(press("AdCloseButton"));
    seconds(kDt);
    // Taken only once, at the end, so the order is checked over the ad's whole life. The last line
    // carries the flag that the video was watched to its end.
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"r loaded", "r shown", "r finished",
                                                       "r clicked", "r closed finished"}));
}

TEST_F(NetworkTest, FillRateDecidesWhetherLoadsBringAnAdAndFailedLoadsAreRetried) {
    NetworkSettings none = certain();
    none.fillRate = 0;
    start(none, kInterstitial | kRewardedVideo);
    // Both first loads come due at 1 s and fail, the interstitial being told first.
    seconds(1.05f);
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"i failed to load", "r failed to load"}));
    EXPECT_FALSE(net_->isLoaded(kInterstitial | kRewardedVideo));
    EXPECT_FALSE(net_->show(kInterstitial));
    // The 2 s retry delay plus a 1 s load make the second failure due at about 4 s. The clock
    // stops at 4.1 s, well before a third.
    seconds(3);  // the retry delay and another load
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"i failed to load", "r failed to load"}));
}

TEST_F(NetworkTest, AFailedShowIsToldAndTheNextAdLoads) {
    NetworkSettings s = certain();
    s.showFailureRate = 1;
    start(s, kRewardedVideo);
    seconds(1.05f);
    // The load succeeds but the show does not: the call returns false, the ad is used up and
    // nothing covers the screen. The listener hears of it on a later frame, and 1.1 s is enough
    // for the replacement to load.
    EXPECT_FALSE(net_->show(kRewardedVideo));
    EXPECT_EQ(net_->fullscreenShowing(), 0);
    EXPECT_FALSE(net_->isLoaded(kRewardedVideo));
    seconds(1.05f);
    EXPECT_EQ(heard_.take(),
              (std::vector<std::string>{"r loaded", "r failed to show", "r loaded"}));
}

TEST_F(NetworkTest, AnAdLeftUnshownExpiresAndIsReplaced) {
    NetworkSettings s = certain();
    s.expireAfterSeconds = 5;
    start(s, kInterstitial);
    // At 5.5 s the ad is 4.5 s old, still within its 5 s.
    seconds(5.5f);
    EXPECT_TRUE(net_->isLoaded(kInterstitial));
    seconds(0.7f);  // loaded at 1 s, stale at 6 s
    EXPECT_FALSE(net_->isLoaded(kInterstitial));
    // Ends at 7.2 s. The replacement begins loading at about 6 s and is ready at about 7 s.
    seconds(1);
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"i loaded", "i expired", "i loaded"}));
}

TEST_F(NetworkTest, APrecacheAdStaysReadyUntilCacheBringsAFullOne) {
    NetworkSettings s = certain();
    // With a share of 1 the first load is bound to be a precache ad. The load that cache() starts
    // still has to bring a full one.
    s.precacheShare = 1;
    start(s, kInterstitial);
    seconds(1.05f);
    EXPECT_TRUE(net_->isLoaded(kInterstitial));
    EXPECT_TRUE(net_->isPrecache(kInterstitial));
    net_->cache(kInterstitial);
    seconds(0.5f);
    EXPECT_TRUE(net_->isPrecache(kInterstitial))
        << "still the precache one while the full one loads";
    // Six more frames make 1.1 s since cache() was called, enough for the 1 s load.
    seconds(0.55f);
    EXPECT_TRUE(net_->isLoaded(kInterstitial));
    EXPECT_FALSE(net_->isPrecache(kInterstitial));
    EXPECT_EQ(heard_.take(), (std::vector<std::string>{"i loaded precache", "i loaded"}));
}

TEST_F(NetworkTest, OnlyAWellFormedKeyStartsTheNetwork) {
    EXPECT_TRUE(isWellFormedAppKey(applicationKey())) << "the build's own key";
    // Among the cases are 47 digits, 49 digits, capital letters, and a g where only a to f may
    // stand.
    for (const char* bad : {"", "0123456789abcdef0123456789abcdef0123456789abcde",
                            "0123456789ABCDEF0123456789abcdef0123456789abcdef",
                            "0123456789abcdef0123456789abcdef0123456789abcdeg",
                            "0123456789abcdef0123456789abcdef0123456789abcdef0"}) {
        Scene scene;
        // Built directly on a scene of its own instead of through useSimulatedNetwork, which is
        // why the loop below calls beginFrame itself. A new pair for each key means no state
        // carries over.
        SimulatedAdNetwork net(scene, certain());
        log::Capture log;
        net.initialize(bad, kGameAdKinds, true);
        EXPECT_FALSE(net.initialized()) << bad;
        // Every text contains the empty string, so the check means something only for a key with
        // characters in it.
        if (*bad) {
            EXPECT_FALSE(log.contains(bad)) << "the key is never logged";
        }
        // 3 s, three times the load delay, so a network that had started would have an ad by now.
        for (int i = 0; i < 30; ++i) {
            scene.frame(kDt);
            net.beginFrame(scene);
        }
        EXPECT_FALSE(net.isLoaded(kGameAdKinds)) << bad;
    }
}

TEST_F(NetworkTest, AFullScreenAdHasTheKeysAndTheBackKeyClosesItOnceItMayClose) {
    ScriptedInput& keys = useScriptedInput(scene_);  // gathered before the network looks
    start(certain(), kInterstitial | kRewardedVideo);
    seconds(1.1f);
    ASSERT_TRUE(net_->show(kRewardedVideo));
    // Two keys go down for the same frame, and while the ad is up the game's Input service must
    // report neither.
    keys.back();
    keys.tapKey(Key::Reset);
    scene_.frame(kDt);
    EXPECT_FALSE(scene_.service<Input>()->backPressed()) << "the game below never hears it";
    EXPECT_FALSE(scene_.service<Input>()->pressed(Key::Reset));
    EXPECT_EQ(net_->fullscreenShowing(), kRewardedVideo) << "not before the video's end";
    // The video has run 0.1 s so far; this takes it past its 3 s, and from then on the back key
    // may close it.
    seconds(3.1f);
    keys.back();
    scene_.frame(kDt);
    EXPECT_EQ(net_->fullscreenShowing(), 0);
    // The press that closed the ad was spent on it, so a new one is needed to see that the key
    // belongs to the game again.
    keys.back();
    scene_.frame(kDt);
    EXPECT_TRUE(scene_.service<Input>()->backPressed()) << "with no ad up, the game has it";
}

TEST_F(NetworkTest, ABannerAskedForEarlyAppearsAtTheTopOnceLoadedAndHides) {
    start(certain());
    // For a banner, true means the request was accepted, not that anything is on screen. The
    // network remembers it and puts the banner up when the load finishes.
    EXPECT_TRUE(net_->show(kBannerTop));
    EXPECT_FALSE(net_->bannerShowing());
    seconds(1.1f);
    ASSERT_TRUE(net_->bannerShowing());
    // In this layout y grows upwards, so the top edge of a 1280 by 720 screen is y = 720 and its
    // middle is x = 640.
    ui::UiLayout layout = ui::layoutUi(scene_, {1280, 720});
    const ui::UiElement* banner = nullptr;
    for (auto& e : layout.elements)
        if (e.object->name == "AdBanner") banner = &e;
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->rect.max.y, 720) << "flush with the top of the screen";
    EXPECT_FLOAT_EQ(banner->rect.center().x, 640) << "in the middle, clear of the corners";
    // Hiding names the kind of ad and not the place it was shown at. The ad itself stays loaded.
    net_->hide(kBanner);
    EXPECT_FALSE(net_->bannerShowing());
    EXPECT_TRUE(net_->isLoaded(kBanner)) << "the same banner can come back";
}

TEST_F(NetworkTest, AdsRunOnRealTimeWhileTheGameIsPaused) {
    start(certain(), kRewardedVideo);
    // Stopped before the first frame, so both the 1 s load and the 3 s video have to run on
    // unscaled time. On game time neither would end.
    scene_.setTimeScale(0);
    seconds(1.1f);
    ASSERT_TRUE(net_->show(kRewardedVideo));
    seconds(3.1f);
    EXPECT_TRUE(visible("AdCloseButton"));
}

TEST_F(NetworkTest, ConsentAgeAndChildMarkDecideWhetherAdsArePersonalised) {
    struct Case {
        bool consent, child;
        const char* shown;
    };
    // Only consent without the child mark gives personalised ads. The mark overrides consent, and
    // a lack of consent is enough by itself.
    for (Case c : {Case{true, false, "AdPersonalised"}, Case{true, true, "AdNotPersonalised"},
                   Case{false, false, "AdNotPersonalised"}}) {
        Scene scene;
        auto& net = useSimulatedNetwork(scene, certain());
        // Treatment and age are set before initialize, and the age follows the mark: 12 with it,
        // 30 without. No listeners are set, so the network has to run without them.
        net.setChildDirectedTreatment(c.child);
        net.setUserAge(c.child ? 12 : 30);
        net.initialize(kKey, kInterstitial, c.consent);
        // 1.2 s, enough for the 1 s load.
        for (int i = 0; i < 12; ++i) scene.frame(kDt);
        ASSERT_TRUE(net.show(kInterstitial));
        GameObject* label = nullptr;
        for (auto& r : scene.roots())
            if (r->name == "AdOverlay") label = find(*r, "AdPersonalisation");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->get<ui::Text>()->text, c.shown);
    }
}
