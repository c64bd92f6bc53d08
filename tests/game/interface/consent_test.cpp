// The consent question, ad breaks, the banner and rewarded videos, through the
// widgets and the simulated network's own overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/ads/build_settings.h"
#include "engine/ads/simulated_network.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "game/consent/age_controller.h"
#include "interface_fixture.h"
#include "tests_support/fake_opener.h"

using namespace bf;
using bf::test::InterfaceScene;

namespace {

// Ads that always come, come as full ones and never fail, so each test decides what happens.
ads::NetworkSettings certain() {
    // Loading takes half a second, so a test that runs seconds(1) after start() finds its ads
    // ready. Tests that need precache ads, stale ads or no ads change one field of this record
    // before building the scene.
    ads::NetworkSettings s;
    s.fillRate = 1;
    s.showFailureRate = 0;
    s.precacheShare = 0;
    s.loadDelaySeconds = 0.5f;
    s.expireAfterSeconds = 0;
    s.interstitialSeconds = 1;
    s.rewardedVideoSeconds = 2;
    s.seed = 1;
    return s;
}

// The base class builds the whole scene first, then the network is installed, and both are in
// place before start() runs the first frame.
struct AdsScene : InterfaceScene {
    explicit AdsScene(ads::NetworkSettings settings = certain())
        : net(&ads::useSimulatedNetwork(scene, settings)) {}
    // Turns seconds into whole frames at 60 a second: 2.2 gives 132. The added half rounds to the
    // nearest frame, since plain truncation could lose one when the float product falls just
    // short.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    // Looks at the panel's own active flag, not its parents', and a missing panel counts as
    // hidden.
    bool panel(const Ref<GameObject>& p) const { return p && p->activeSelf(); }
    // Offers n breaks and returns how many showed an interstitial. Two frames after each offer let
    // the counter reset take effect, and a shown ad is closed so that it does not stand in the way
    // of the next offer.
    int breaks(int n) {
        int shown = 0;
        for (int i = 0; i < n; ++i) {
            ui->OfferInterstitial();
            frames(2);
            if (net->fullscreenShowing() == ads::kInterstitial) {
                ++shown;
                click("AdCloseButton");
            }
        }
        return shown;
    }
    // A player with rockets chosen and none left.
    static GameData outOfRockets(GameData r = answered()) {
        // Takes the record to change as an argument, so it can be combined with unanswered() for a
        // player with no rockets and an open question.
        r.WeaponType = "Rocket";
        r.RocketCount = 0;
        return r;
    }
    // A record with the age given and the consent question still open.
    static GameData unanswered() {
        GameData r = answered();
        r.GDPRCheck = true;
        return r;
    }
    ads::SimulatedAdNetwork* net;
};

// Counts the entries for the level instead of looking for one, so a reward granted twice shows up
// as 2.
int granted(const GameData& d, int level) {
    const auto& open = *d.LvlAvailabilityList;
    return int(std::count(open.begin(), open.end(), level));
}

}  // namespace

TEST(Consent, AFreshInstallShowsTheAgeGateFirstAndNoQuestionBeforeTheFirstAdRequest) {
    AdsScene s;
    s.store(GameData{});
    s.start();
    EXPECT_EQ(s.screen(), "age");
    EXPECT_FALSE(s.net->initialized()) << "no ads before an age is known";
    s.click("InputFieldAge");
    s.scene.service<ui::EventSystem>()->typeText("30");
    s.frames(1);
    s.click("AgeAcceptBtn");
    EXPECT_EQ(s.screen(), "menu");
    EXPECT_TRUE(s.net->initialized());
    EXPECT_FALSE(s.panel(s.ui->GDPRPanel));
    s.click("startBtn");  // the level panel asks for its banner: the first ad request
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    // The banner request is remembered while the question is open, so that it can be met after the
    // answer.
    EXPECT_TRUE(s.ui->pendingBanner);
}

TEST(Consent, TheTwelfthBreakAsksAndClosingTheAnswerIsABreakThatShowsAReadyInterstitial) {
    AdsScene s;
    s.store(AdsScene::unanswered());
    s.start();
    s.seconds(1);
    // With an interstitial known to be ready, the eleven quiet offers that follow are down to the
    // counter and not to an empty network.
    ASSERT_TRUE(s.net->isLoaded(ads::kInterstitial));
    for (int i = 1; i <= 11; ++i) s.ui->OfferInterstitial();
    EXPECT_EQ(s.ui->data->AdsCount, 11);
    EXPECT_FALSE(s.panel(s.ui->GDPRPanel));
    s.ui->OfferInterstitial();
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    EXPECT_EQ(s.net->fullscreenShowing(), 0);

    s.click("GDPRNoBtn");
    EXPECT_EQ(s.lastClick(), "close_click");
    EXPECT_TRUE(s.panel(s.ui->GDPRNoPanel));
    EXPECT_FALSE(s.ui->data->GDPRConsentValue);
    EXPECT_FALSE(s.ui->data->GDPRCheck);
    EXPECT_EQ(s.events.count("gdpr_no"), 1u);
    // The test makes no further offer here: closing the answer panel is what brings up the
    // interstitial.
    s.click("GDPRCloseTwoBtn");
    EXPECT_FALSE(s.panel(s.ui->GDPRNoPanel));
    EXPECT_EQ(s.net->fullscreenShowing(), ads::kInterstitial);
    EXPECT_FALSE(s.stored().GDPRCheck) << "closing saves the answer";
}

TEST(Consent, SeventeenIsMarkedAsAChildAndEighteenIsNot) {
    // The age is already in the stored record, so the network is initialised during start() with
    // no gate to pass. The two ages sit on either side of the limit of 18.
    for (int age : {17, 18}) {
        AdsScene s;
        GameData r = InterfaceScene::answered();
        r.UserAge = age;
        s.store(r);
        s.start();
        EXPECT_TRUE(s.net->initialized());
        EXPECT_EQ(s.net->childDirected(), age == 17) << age;
        EXPECT_EQ(s.net->userAge(), age);
    }
}

TEST(Consent, ABuyRocketsPressWhileTheQuestionIsOpenStartsTheVideoOnceAnsweredAndClosed) {
    AdsScene s;
    s.store(AdsScene::outOfRockets(AdsScene::unanswered()));
    s.start();
    s.seconds(1);
    // The question takes the place of the video, and the press is kept in pendingRocketVideo. The
    // video has had a second to load, so it can start as soon as the answer panel closes.
    s.ui->RequestRocketVideo();
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    EXPECT_EQ(s.net->fullscreenShowing(), 0);
    s.click("GDPRYesBtn");
    EXPECT_EQ(s.lastClick(), "ok_click");
    EXPECT_EQ(s.events.count("gdpr_yes"), 1u);
    s.click("GDPRCloseOneBtn");
    EXPECT_EQ(s.net->fullscreenShowing(), ads::kRewardedVideo);
    EXPECT_EQ(s.events.count("show_rewarded_video"), 1u);
    EXPECT_FALSE(s.ui->pendingRocketVideo);
}

TEST(Consent, WithdrawingAndRestartingInitialisesWithTheLastAnswer) {
    // Each scene points the data directory at its own folder when it is built. The first scene's
    // save must therefore be read before the second scene exists, or stored() would look in the
    // wrong folder.
    AdsScene first;
    GameData r = InterfaceScene::answered();
    r.GDPRConsentValue = true;
    first.store(r);
    first.start();
    EXPECT_TRUE(first.net->consent());
    // Withdrawing reopens the question but leaves GDPRConsentValue as it was. The save thus holds
    // an open question together with the old yes, and the second start hands that yes to the
    // network.
    first.ui->WithdrawConsent();
    EXPECT_TRUE(first.panel(first.ui->GDPRPanel));
    EXPECT_EQ(first.lastClick(), "") << "no sound";
    first.ui->ExitGame();  // the next save keeps the open question
    GameData saved = first.stored();
    EXPECT_TRUE(saved.GDPRCheck);
    EXPECT_TRUE(saved.GDPRConsentValue);

    AdsScene second;
    second.store(saved);
    second.start();
    EXPECT_TRUE(second.net->consent());
}

TEST(Consent, WithdrawingInTheOptionsAsksAgainAndTheAnswerScrollsTheOptionsBackUp) {
    AdsScene s;
    s.start();
    s.click("optionBtn");
    ui::ScrollView& options = *s.ui->scrollRectOptions;
    // 0 is the bottom of the list and 1 the top. The withdraw row has to be scrolled into view
    // before it can be tapped, and starting from 0 makes the later check for 1 meaningful.
    options.setVerticalNormalizedPosition(0);  // down to the last rows
    s.frames(1);
    s.click("WithdrawMyConsentBtn");
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    EXPECT_TRUE(s.ui->data->GDPRCheck);
    s.click("GDPRYesBtn");
    s.click("GDPRCloseOneBtn");
    EXPECT_FALSE(s.ui->data->GDPRCheck);
    EXPECT_EQ(options.verticalNormalizedPosition(), 1);
    EXPECT_EQ(s.screen(), "options");
}

// Tries the back key on the question over the level panel, on the answer panel, and on the
// question over the options. In each case the panel stays open, and what lies under the question
// stays too.
TEST(Consent, TheBackKeyLeavesTheQuestionWaitingForItsAnswer) {
    AdsScene s;
    s.store(AdsScene::unanswered());
    s.start();
    s.click("startBtn");  // the banner's question over the level panel
    s.back();
    EXPECT_EQ(s.screen(), "consent");
    EXPECT_TRUE(s.panel(s.ui->LvlPanel));
    s.click("GDPRYesBtn");
    s.back();
    EXPECT_TRUE(s.panel(s.ui->GDPRYesPanel));
    s.click("GDPRCloseOneBtn");
    s.click("MenulvlPanelBtn");
    s.click("optionBtn");
    s.ui->WithdrawConsent();  // over the options
    s.back();
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    EXPECT_TRUE(s.panel(s.ui->OptionPanel));
}

TEST(Consent, ALevelAskedForOnTheCommandLineWaitsForTheAgeGate) {
    AdsScene s;
    s.store(GameData{});
    // The level is requested before the first frame. The two extra frames after start() give it
    // the chance to begin, so a hidden control panel means that it is waiting for the gate.
    startLevelAtFirstFrame(s.scene, s.main, 0);
    s.start();
    s.frames(2);
    EXPECT_EQ(s.screen(), "age");
    EXPECT_FALSE(s.panel(s.ui->ControlPanel));
    s.ui->AgePanel->get<AgeController>()->ageInput->setText("30");
    s.click("AgeAcceptBtn");
    s.frames(1);
    EXPECT_TRUE(s.panel(s.ui->ControlPanel));
    EXPECT_EQ(s.scene.time().timeScale, 1);
}

TEST(Consent, LearnMoreOpensTheNetworksPageAndLeavesTheQuestionOpen) {
    test::FakeOpener opener;
    AdsScene s;
    s.store(AdsScene::unanswered());
    s.start();
    s.click("startBtn");
    s.click("GDPRLearnMoreBtn");
    EXPECT_EQ(opener.args(), std::string(ads::privacyPolicyAddress()) + "\n");
    EXPECT_EQ(s.events.count("gdpr_learn_more"), 1u);
    EXPECT_TRUE(s.panel(s.ui->GDPRPanel));
    EXPECT_TRUE(s.ui->data->GDPRCheck);
}

TEST(Consent, TheBannerAskedForWhileTheQuestionWasOpenShowsOnceItIsAnswered) {
    AdsScene s;
    s.store(AdsScene::unanswered());
    s.start();
    // Gives the ads time to load, so the banner can appear right after the answer and its absence
    // before that is down to the open question.
    s.seconds(1);
    s.click("startBtn");
    EXPECT_FALSE(s.net->bannerShowing());
    s.click("GDPRYesBtn");
    s.click("GDPRCloseOneBtn");
    EXPECT_TRUE(s.net->bannerShowing());
    s.click("startlvlPanelBtn");
    EXPECT_FALSE(s.net->bannerShowing()) << "a level start hides it";
}

TEST(AdBreaks, AShownInterstitialResetsTheCounterNextFrameSoElevenBreaksPassWithoutOne) {
    AdsScene s;
    GameData r = InterfaceScene::answered();
    // With 11 already counted, the next offer is the twelfth and so a real break; the test need
    // not make eleven offers first.
    r.AdsCount = 11;
    s.store(r);
    s.start();
    s.seconds(1);
    s.ui->OfferInterstitial();
    ASSERT_EQ(s.net->fullscreenShowing(), ads::kInterstitial);
    EXPECT_EQ(s.ui->data->AdsCount, 11) << "not from inside the break";
    s.frames(1);  // the network tells of the show as the frame begins; the frame's update resets
    EXPECT_EQ(s.ui->data->AdsCount, 0);
    EXPECT_FALSE(s.ui->resetAdsCount);
    s.click("AdCloseButton");
    s.seconds(1);  // the next one has loaded
    // The counter is back at 0, so eleven offers take it to 11 with nothing shown, and the single
    // one after them is the twelfth.
    EXPECT_EQ(s.breaks(11), 0);
    EXPECT_EQ(s.breaks(1), 1);
}

TEST(AdBreaks, ACounterAtItsLargestValueIsABreakNotAnOverflow) {
    AdsScene s;
    GameData r = InterfaceScene::answered();
    // Adding one to the largest int32_t would be signed overflow, which is undefined. The offer
    // must leave the counter at that value and still treat it as a break.
    r.AdsCount = std::numeric_limits<int32_t>::max();  // an edited save
    r.TestLlv = std::numeric_limits<int32_t>::max();
    s.store(r);
    s.start();
    s.seconds(1);
    s.ui->OfferInterstitial();
    EXPECT_EQ(s.ui->data->AdsCount, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.net->fullscreenShowing(), ads::kInterstitial);
}

TEST(AdBreaks, APrecacheInterstitialIsNeverShownAndAFullOneIsAskedFor) {
    ads::NetworkSettings settings = certain();
    // Makes the first interstitial a precache one. The refused offer itself asks for a full one,
    // which arrives within the following second, and the counter stays at 11 so that the next
    // offer is again a break.
    settings.precacheShare = 1;
    AdsScene s(settings);
    GameData r = InterfaceScene::answered();
    r.AdsCount = 11;
    s.store(r);
    s.start();
    s.seconds(1);
    ASSERT_TRUE(s.net->isPrecache(ads::kInterstitial));
    s.ui->OfferInterstitial();
    EXPECT_EQ(s.net->fullscreenShowing(), 0);
    EXPECT_EQ(s.ui->data->AdsCount, 11) << "the next break tries again";
    s.seconds(1);  // the full one asked for has come
    EXPECT_FALSE(s.net->isPrecache(ads::kInterstitial));
    s.ui->OfferInterstitial();
    EXPECT_EQ(s.net->fullscreenShowing(), ads::kInterstitial);
}

TEST(RewardedVideo, ShownFinishedClickedAndClosedGrantTheLevelAndTheRocketsOnce) {
    AdsScene s;
    s.store(AdsScene::outOfRockets());
    s.start();
    s.seconds(1);
    s.click("startBtn");
    // Five steps right from level 0 reach level 5, which is locked. The empty rocket stock also
    // sets buyRocketStatus, so one video has two rewards to give.
    for (int i = 0; i < 5; ++i) s.click("selectRightLvlBtn");
    ASSERT_EQ(s.ui->selectedLevel, 5);
    ASSERT_TRUE(s.ui->buyRocketStatus);
    s.click("UnlockLvlBtn");
    ASSERT_EQ(s.net->fullscreenShowing(), ads::kRewardedVideo);
    // The video lasts 2 seconds, so 132 frames take it past its end before it is clicked and
    // closed. Those steps must add up to one reward: the stock started at 0, so rockets added
    // twice would exceed 300, and the event counts would catch a repeat as well.
    s.seconds(2.2f);  // to the end of the video
    s.click("AdCallToAction");
    s.click("AdCloseButton");
    s.frames(2);
    EXPECT_EQ(granted(*s.ui->data, 5), 1);
    EXPECT_EQ(s.events.count("unlock_lvl_5"), 1u);
    EXPECT_EQ(s.ui->data->RocketCount, 300);
    EXPECT_EQ(s.events.count("buy_rocket"), 1u);
    EXPECT_FALSE(s.ui->StartLvlBlockPanel->activeSelf()) << "the lock goes on the next frame";
}

TEST(RewardedVideo, TheUnlockButtonFollowsWhetherAVideoIsReady) {
    ads::NetworkSettings settings = certain();
    // An ad now goes stale after 3 seconds. The taps take about 0.25 seconds, less than the 0.5
    // for loading, so no video is ready at first. By 0.85 seconds one is, by 3.85 it has expired,
    // and by 4.45 its replacement has loaded.
    settings.expireAfterSeconds = 3;
    AdsScene s(settings);
    s.start();
    s.click("startBtn");
    for (int i = 0; i < 5; ++i) s.click("selectRightLvlBtn");
    s.frames(2);
    EXPECT_FALSE(s.panel(s.ui->UnlockLvlBtn->gameObject())) << "nothing to watch yet";
    s.seconds(0.6f);
    EXPECT_TRUE(s.panel(s.ui->UnlockLvlBtn->gameObject()));
    EXPECT_TRUE(s.ui->rewardedSeen);
    s.seconds(3);  // it went stale
    EXPECT_FALSE(s.panel(s.ui->UnlockLvlBtn->gameObject()));
    s.seconds(0.6f);  // and the next one came
    EXPECT_TRUE(s.panel(s.ui->UnlockLvlBtn->gameObject()));
}

TEST(RewardedVideo, WhileRocketsAreNeededTheBuyButtonComesBackWithinASecond) {
    AdsScene s;
    s.store(AdsScene::outOfRockets());
    s.start();
    s.seconds(1);
    s.click("startBtn");
    s.click("startlvlPanelBtn");
    s.frames(2);
    ASSERT_TRUE(s.panel(s.ui->BuyRocketsBtn->gameObject()));
    s.click("ChangeLeftWeaponBtn");  // the sphere hides the offer...
    EXPECT_FALSE(s.panel(s.ui->BuyRocketsBtn->gameObject()));
    s.click("ChangeRightWeaponBtn");  // ...and back to rockets, none left
    // 66 frames, just over the second within which the button has to return.
    s.seconds(1.1f);
    EXPECT_TRUE(s.panel(s.ui->BuyRocketsBtn->gameObject()));
    s.click("BuyRocketsBtn");
    EXPECT_EQ(s.net->fullscreenShowing(), ads::kRewardedVideo);
}

TEST(RewardedVideo, WithNoVideoAPressOnlyClicks) {
    ads::NetworkSettings settings = certain();
    // No request is filled, so waiting a second changes nothing and the press finds no video. It
    // must still make its sound, but neither open an overlay nor record a show event.
    settings.fillRate = 0;
    AdsScene s(settings);
    s.start();
    s.seconds(1);
    s.ui->RequestLevelVideo();
    EXPECT_EQ(s.lastClick(), "ok_click");
    EXPECT_EQ(s.net->fullscreenShowing(), 0);
    EXPECT_EQ(s.events.count("show_rewarded_video"), 0u);
}
