// Consent, ad breaks, the banner and rewarded videos; the ad network's notifications.
#include <limits>

#include "engine/ads/build_settings.h"
#include "engine/analytics/analytics.h"
#include "engine/core/scene.h"
#include "engine/platform/web_address.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"

namespace bf {

namespace {
// Inclusive bound: a player of 17 still counts as a child in InitAds, one of 18 does not.
constexpr int32_t kOldestChild = 17;
constexpr float kRewardButtonDelay = 1;  // seconds of game time
}  // namespace

// Null when the controller has no scene or the scene has no ad service. The callers test for it
// each time, so the interface also works without ads.
ads::AdNetwork* UiController::adNetwork() const {
    Scene* s = scene();
    return s ? s->service<ads::AdNetwork>() : nullptr;
}

// InitAds registers this controller as listener for both ad kinds. Both registrations must end
// here, or the network would go on notifying a destroyed object.
void UiController::onDestroy() {
    if (ads::AdNetwork* net = adNetwork()) {
        net->setInterstitialListener(nullptr);
        net->setRewardedVideoListener(nullptr);
    }
}

// ---- start-up -------------------------------------------------------------

void UiController::ShowAgeGateOrInitAds() {
    if (data->AgeCheck)
        setActive(AgePanel, true);
    else
        InitAds();
}

// Reached directly when no age check is due. The record has to be taken over before anything else,
// because the age and the consent value passed on below come from it.
void UiController::InitAds() {
    // Picks up what the age gate has just saved.
    TakeRecord(GameData::Load());
    ads::AdNetwork* net = adNetwork();
    if (!net) return;
    // The child flag and the age go in before initialize, so that they are already set when the
    // network starts. At age 17 the flag is raised; at 18 the call is left out.
    if (data->UserAge <= kOldestChild) net->setChildDirectedTreatment(true);
    net->setUserAge(data->UserAge);
    net->initialize(ads::applicationKey(), ads::kGameAdKinds, data->GDPRConsentValue);
    net->setInterstitialListener(this);
    net->setRewardedVideoListener(this);
}

// ---- ad breaks and the banner ---------------------------------------------

void UiController::OfferInterstitial() {
    // An edited record may hold the largest count there is: it cannot grow past it.
    if (data->AdsCount <= data->TestLlv && data->AdsCount < std::numeric_limits<int32_t>::max()) {
        // Counts the offers that pass without an ad. With TestLlv at 3 and AdsCount at 0, four
        // calls raise the count to 4 and return; the fifth goes on to the ad.
        ++data->AdsCount;
        return;
    }
    // The count stays above the limit while the question is open, so the OfferInterstitial call in
    // CloseConsentResult gets past the counter and reaches the ad.
    if (data->GDPRCheck) {
        setActive(GDPRPanel, true);
        return;
    }
    showInterstitial();
}

// Either caches or shows, never both in one call. After a cache request nothing appears, and as
// the count is not reset, the next offer tries again.
void UiController::showInterstitial() {
    ads::AdNetwork* net = adNetwork();
    if (!net) return;
    // A precache interstitial is never shown: a full one is asked for instead.
    if (!net->isLoaded(ads::kInterstitial) || net->isPrecache(ads::kInterstitial))
        net->cache(ads::kInterstitial);
    else
        net->show(ads::kInterstitial);
}

void UiController::ShowTopBanner() {
    if (data->GDPRCheck) {
        setActive(GDPRPanel, true);
        // Remembers the request, so that CloseConsentResult can repeat it once the player has
        // answered. The two video requests below work the same way with flags of their own.
        pendingBanner = true;
        return;
    }
    if (ads::AdNetwork* net = adNetwork()) net->show(ads::kBannerTop);
}

void UiController::HideBanner() {
    if (ads::AdNetwork* net = adNetwork()) net->hide(ads::kBanner);
}

// ---- rewarded videos ------------------------------------------------------

void UiController::ShowRewardedVideo() {
    ads::AdNetwork* net = adNetwork();
    // The event below is sent only when the network agrees to show a video; a refused request
    // leaves no trace in the statistics.
    if (!net || !net->canShow(ads::kRewardedVideo)) return;
    net->show(ads::kRewardedVideo);
    analytics::send("show_rewarded_video");
}

void UiController::RequestLevelVideo() {
    PlayOkClick();
    if (data->GDPRCheck) {
        setActive(GDPRPanel, true);
        pendingLevelVideo = true;
        return;
    }
    ShowRewardedVideo();
}

void UiController::RequestRocketVideo() {
    PlayOkClick();
    if (data->GDPRCheck) {
        setActive(GDPRPanel, true);
        pendingRocketVideo = true;
        return;
    }
    ShowRewardedVideo();
}

void UiController::ShowUnlockButton() {
    setActive(UnlockLvlBtn, true);
    CheckRocketSupply();
}

void UiController::HideRewardButtons() {
    setActive(UnlockLvlBtn, false);
    setActive(BuyRocketsBtn, false);
}

// Does nothing until a video is loaded. rewardedSeen then makes the unlock button appear once,
// until UnlockLevel clears the flag and the next ready video can offer it again.
void UiController::PollRewardedVideo() {
    if (!rewardedVideoLoaded(*this)) return;
    if (!rewardedSeen) {
        ShowUnlockButton();
        rewardedSeen = true;
    }
    // While a rocket refill is owed, the offer is renewed after a delay; rewardTimerRunning keeps
    // a second timer from starting beside the first.
    if (buyRocketStatus && !rewardTimerRunning) startSequence(RewardButtonTimer());
}

Sequence UiController::RewardButtonTimer() {
    rewardTimerRunning = true;
    co_await waitSeconds(kRewardButtonDelay);
    ShowUnlockButton();
    rewardTimerRunning = false;
}

// ---- the consent question -------------------------------------------------

void UiController::ConsentYes() {
    PlayOkClick();
    setActive(GDPRPanel, false);
    setActive(GDPRYesPanel, true);
    // The answer changes only the record in memory here; CloseConsentResult writes it to the file.
    data->GDPRConsentValue = true;
    data->GDPRCheck = false;
    analytics::send("gdpr_yes");
}

void UiController::ConsentNo() {
    PlayCloseClick();
    setActive(GDPRPanel, false);
    setActive(GDPRNoPanel, true);
    data->GDPRConsentValue = false;
    data->GDPRCheck = false;
    analytics::send("gdpr_no");
}

void UiController::ConsentLearnMore() {
    PlayOkClick();
    platform::openAddress(ads::privacyPolicyAddress());
    analytics::send("gdpr_learn_more");
}

// Resumes what the question held up. ConsentYes and ConsentNo have cleared GDPRCheck by then, so
// the repeated requests no longer end at the panel.
void UiController::CloseConsentResult() {
    if (ads::AdNetwork* net = adNetwork()) net->setUserAge(data->UserAge);
    PlayCloseClick();
    setActive(GDPRYesPanel, false);
    setActive(GDPRNoPanel, false);
    OfferInterstitial();
    if (ui::ScrollView* sv = scrollRectOptions.get()) sv->setVerticalNormalizedPosition(1);
    // Saved after OfferInterstitial, so that a count raised there is stored together with the
    // answer.
    GameData::Save(*data);
    if (pendingLevelVideo) {
        ShowRewardedVideo();
        pendingLevelVideo = false;
    }
    if (pendingRocketVideo) {
        ShowRewardedVideo();
        pendingRocketVideo = false;
    }
    if (pendingBanner) {
        ShowTopBanner();
        pendingBanner = false;
    }
}

// Raising GDPRCheck makes later ad requests stop at the question again. GDPRConsentValue keeps the
// earlier answer until a new one is given.
void UiController::WithdrawConsent() {
    setActive(GDPRPanel, true);
    data->GDPRCheck = true;
}

// ---- notifications --------------------------------------------------------

void UiController::onInterstitialLoaded(bool) {}
// A failed or expired interstitial leaves resetAdsCount alone: the count stays where it is, and
// the next offer can try again.
void UiController::onInterstitialFailedToLoad() {}
void UiController::onInterstitialShowFailed() {}
void UiController::onInterstitialExpired() {}
// The counter itself goes back to 0 on the next frame.
void UiController::onInterstitialShown() { resetAdsCount = true; }
void UiController::onInterstitialClicked() { resetAdsCount = true; }
void UiController::onInterstitialClosed() { resetAdsCount = true; }

void UiController::onRewardedVideoLoaded(bool) { ShowUnlockButton(); }
void UiController::onRewardedVideoFailedToLoad() { HideRewardButtons(); }
void UiController::onRewardedVideoShowFailed() { HideRewardButtons(); }
void UiController::onRewardedVideoExpired() { HideRewardButtons(); }
// Up to four times for one video; the reward handler grants each reward once.
void UiController::onRewardedVideoShown() { GrantReward(selectedLevel); }
// The level is the one selected when the notification arrives, not the one selected when the video
// was requested.
void UiController::onRewardedVideoFinished() { GrantReward(selectedLevel); }
void UiController::onRewardedVideoClicked() { GrantReward(selectedLevel); }
void UiController::onRewardedVideoClosed(bool) { GrantReward(selectedLevel); }

}  // namespace bf
