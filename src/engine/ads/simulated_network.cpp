/*
 * Each ad slot is a small state machine on a clock counted in seconds: a load ends ready or idle,
 * an idle slot tries again, and a ready ad is shown or expires. The public calls change slot
 * states and queue notices, and do nothing until initialize has accepted a key. Each frame
 * advances the clock, ticks the slots, brings the banner up to date, counts down the full-screen
 * ad and delivers the queued notices last. Interstitial and rewarded video share one place on
 * screen, held in showing_, while the banner follows bannerWanted_ on its own.
 */
#include "engine/ads/simulated_network.h"

#include <exception>

#include "engine/ads/ad_overlay.h"
#include "engine/ads/build_settings.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace bf::ads {
namespace {

// Without a fixed seed, two draws from the device are joined: the first shifted up 32 bits, the
// second filling the low half. With one, the same calls on the same frames get the same outcomes.
uint64_t seedFrom(const NetworkSettings& s) {
    if (s.seed) return *s.seed;
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Scene& scene, NetworkSettings settings)
    : scene_(scene), settings_(settings), random_(seedFrom(settings)) {}

// Defined here because AdOverlay is only forward declared in the header, and deleting overlay_
// needs the full type.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// The scene takes ownership, so the reference is taken before the move and is good only while this
// network stays the scene's service.
SimulatedAdNetwork& useSimulatedNetwork(Scene& scene, NetworkSettings settings) {
    auto net = std::make_unique<SimulatedAdNetwork>(scene, settings);
    SimulatedAdNetwork& ref = *net;
    scene.setService<AdNetwork>(std::move(net));
    return ref;
}

// Built on first use. Code that only hides or queries tests overlay_ directly, so that it doesn't
// create an overlay just to find nothing on it.
AdOverlay& SimulatedAdNetwork::overlay() {
    if (!overlay_)
        overlay_ = std::make_unique<AdOverlay>(
            scene_, [this] { closeFullscreen(); }, [this] { clickFullscreen(); });
    return *overlay_;
}

// The number drawn is at least 0 and below 1, so with the strict comparison a chance of 0 never
// comes true and a chance of 1 always does.
bool SimulatedAdNetwork::draw(float chance) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < double(chance);
}

// ---- slots ----------------------------------------------------------------

SimulatedAdNetwork::Slot* SimulatedAdNetwork::slotFor(int kind) {
    return const_cast<Slot*>(std::as_const(*this).slotFor(kind));
}

const SimulatedAdNetwork::Slot* SimulatedAdNetwork::slotFor(int kind) const {
    if (kind == kInterstitial) return &interstitial_;
    if (kind == kRewardedVideo) return &rewarded_;
    if (kind == kBanner || kind == kBannerTop) return &banner_;
    return nullptr;
}

// Being empty before initialize is what makes cache and show do nothing until then. The order
// matters to show, which takes the first slot it can use: a ready interstitial wins over a
// rewarded video, and both over a banner.
std::vector<const SimulatedAdNetwork::Slot*> SimulatedAdNetwork::slotsIn(int kinds) const {
    std::vector<const Slot*> out;
    if (!initialized_) return out;
    if (hasInterstitial(kinds)) out.push_back(&interstitial_);
    if (hasRewardedVideo(kinds)) out.push_back(&rewarded_);
    if (hasBanner(kinds)) out.push_back(&banner_);
    std::erase_if(out, [](const Slot* s) { return s->state == State::Off; });
    return out;
}

std::vector<SimulatedAdNetwork::Slot*> SimulatedAdNetwork::slotsIn(int kinds) {
    std::vector<Slot*> out;
    for (const Slot* s : std::as_const(*this).slotsIn(kinds)) out.push_back(const_cast<Slot*>(s));
    return out;
}

// Also the way out of a closed, failed or expired ad, so it clears what belonged to the old one; a
// leftover upgradeAt would otherwise fire on the next ad. At 10 s on the clock with the default
// delay, the load is due at 11.5.
void SimulatedAdNetwork::startLoad(Slot& s) {
    s.state = State::Loading;
    s.precache = false;
    s.upgradeAt = -1;
    s.dueAt = now_ + settings_.loadDelaySeconds;
}

// From here dueAt means the expiry, not the end of the load. An upgrade comes through here too, so
// the full ad gets a new creative and its whole time to expiry.
void SimulatedAdNetwork::makeReady(Slot& s, bool precache) {
    s.state = State::Ready;
    s.precache = precache;
    s.creative = nextCreative_++ % kCreativeCount;
    s.dueAt = settings_.expireAfterSeconds > 0 ? now_ + settings_.expireAfterSeconds : -1;
    notify(s.kind, Notice::Loaded, precache);
}

// With the default shares, of 100 first loads about 80 bring an ad, and a quarter of those, 20,
// are precache ones. An upgrade is drawn against the fill rate alone and always brings a full ad.
void SimulatedAdNetwork::finishLoad(Slot& s, bool upgrade) {
    if (upgrade) {
        s.upgradeAt = -1;
        if (draw(settings_.fillRate))
            makeReady(s, false);
        else
            notify(s.kind, Notice::FailedToLoad);  // the precache ad stays
        // After a failed upgrade the slot is still Ready with its old expiry, and with upgradeAt
        // back at -1 another cache call can ask again.
        return;
    }
    if (draw(settings_.fillRate)) {
        makeReady(s, draw(settings_.precacheShare));
    } else {
        s.state = State::Idle;
        s.dueAt = now_ + settings_.retryDelaySeconds;
        notify(s.kind, Notice::FailedToLoad);
    }
}

void SimulatedAdNetwork::tick(Slot& s) {
    switch (s.state) {
        case State::Loading:
            if (now_ >= s.dueAt) finishLoad(s, false);
            break;
        case State::Idle:
            if (now_ >= s.dueAt) startLoad(s);
            break;
        case State::Ready:
            // Tested before the expiry: an upgrade that arrives in the frame the precache ad runs
            // out renews dueAt, so the slot doesn't expire.
            if (s.upgradeAt >= 0 && now_ >= s.upgradeAt) finishLoad(s, true);
            // A banner on screen stays; anything else left unshown goes stale.
            if (s.state == State::Ready && s.dueAt >= 0 && now_ >= s.dueAt &&
                !(s.kind == kBanner && bannerWanted_)) {
                notify(s.kind, Notice::Expired);
                startLoad(s);
            }
            break;
        // Neither has a deadline. A full-screen ad leaves Showing through closeFullscreen, a
        // banner through updateBanner.
        case State::Off:
        case State::Showing:
            break;
    }
}

// ---- the calls ------------------------------------------------------------

void SimulatedAdNetwork::initialize(std::string_view appKey, int kinds, bool consent) {
    if (initialized_) {
        log::warning("ads: the network is already initialised; this run keeps the first settings");
        return;
    }
    // Returns before initialized_ is set, so a later call with a well-formed key can still start
    // the network.
    if (!isWellFormedAppKey(appKey)) {
        log::error(
            "ads: the application key is not one the network issues (48 lowercase hexadecimal "
            "characters); no ads will load");
        return;
    }
    initialized_ = true;
    consent_ = consent;
    for (Slot* s : {&interstitial_, &rewarded_, &banner_}) {
        // A kind not asked for here stays Off for the whole run: slotsIn leaves it out and tick
        // passes over it.
        bool on = (s == &interstitial_ && hasInterstitial(kinds)) ||
                  (s == &rewarded_ && hasRewardedVideo(kinds)) ||
                  (s == &banner_ && hasBanner(kinds));
        if (on) startLoad(*s);
    }
}

// A banner on screen still counts as loaded, but a full-screen ad is used up once it shows.
bool SimulatedAdNetwork::isLoaded(int kinds) const {
    for (const Slot* s : slotsIn(kinds))
        if (s->state == State::Ready || (s->kind == kBanner && s->state == State::Showing))
            return true;
    return false;
}

bool SimulatedAdNetwork::isPrecache(int kinds) const {
    for (const Slot* s : slotsIn(kinds))
        if (s->state == State::Ready && s->precache) return true;
    return false;
}

// An idle slot loads now, without waiting out the retry delay. For a ready precache ad this starts
// the full ad behind it; testing upgradeAt keeps repeated calls from putting it off, so a call at
// 10 s sets 11.5 and another at 11 s leaves it there.
void SimulatedAdNetwork::cache(int kinds) {
    for (Slot* s : slotsIn(kinds)) {
        if (s->state == State::Idle) startLoad(*s);
        if (s->state == State::Ready && s->precache && s->upgradeAt < 0)
            s->upgradeAt = now_ + settings_.loadDelaySeconds;
    }
}

// A banner isn't held back by a full-screen ad, while a second full-screen ad is. True is no
// promise for a full-screen ad, since show still draws for failure.
bool SimulatedAdNetwork::canShow(int kinds) const {
    for (const Slot* s : slotsIn(kinds)) {
        if (s->kind == kBanner) {
            if (s->state == State::Ready || s->state == State::Showing) return true;
        } else if (s->state == State::Ready && !showing_.slot) {
            return true;
        }
    }
    return false;
}

// For a banner, true means the request was taken, even while it is still loading; canShow says
// false then. For a full-screen ad it means the ad is on screen. If the first ready one fails to
// show, the other kinds in the mask aren't tried.
bool SimulatedAdNetwork::show(int kinds) {
    for (Slot* s : slotsIn(kinds)) {
        if (s->kind == kBanner) {
            // A banner asked for before it has loaded appears once it has.
            bannerWanted_ = (kinds & kBannerTop) ? kBannerTop : kBanner;
            if (s->state == State::Idle) startLoad(*s);
            updateBanner();
            return true;
        }
        if (s->state == State::Ready && !showing_.slot) return showFullscreen(*s);
    }
    return false;
}

// Only banners can be hidden; a full-screen ad has to be closed. The wish is cleared first because
// updateBanner decides by it.
void SimulatedAdNetwork::hide(int kinds) {
    if (!hasBanner(kinds) || !bannerWanted_) return;
    bannerWanted_ = 0;
    updateBanner();
}

// ---- on screen ------------------------------------------------------------

bool SimulatedAdNetwork::showFullscreen(Slot& s) {
    // A failed show uses up the ad: the slot goes straight to loading the next one.
    if (draw(settings_.showFailureRate)) {
        notify(s.kind, Notice::ShowFailed);
        startLoad(s);
        return false;
    }
    s.state = State::Showing;
    s.upgradeAt = -1;
    const bool rewarded = s.kind == kRewardedVideo;
    showing_ = {&s, now_,
                rewarded ? settings_.rewardedVideoSeconds : settings_.interstitialSeconds};
    overlay().showFullscreen(rewarded, s.creative, personalised());
    notify(s.kind, Notice::Shown);
    return true;
}

// Reached from the overlay and from the back key; the empty slot check makes a second close do
// nothing. The notice has to be queued before showing_ is reset, because it carries whether the ad
// ran to its end.
void SimulatedAdNetwork::closeFullscreen() {
    Slot* s = showing_.slot;
    if (!s) return;
    notify(s->kind, Notice::Closed, showing_.ended);
    showing_ = {};
    overlay().hideFullscreen();
    startLoad(*s);  // the next one, as a real network caches after a show
}

// The clicked mark goes when closeFullscreen resets showing_, so the next ad can report a click of
// its own.
void SimulatedAdNetwork::clickFullscreen() {
    if (!showing_.slot || showing_.clicked) return;
    showing_.clicked = true;  // one click counts per ad
    notify(showing_.slot->kind, Notice::Clicked);
}

// Brings the overlay into line with bannerWanted_ and the slot's state. It runs every frame while
// a banner is wanted, so showBanner is called only for a newly ready banner or when none is
// visible.
void SimulatedAdNetwork::updateBanner() {
    const bool show =
        bannerWanted_ && (banner_.state == State::Ready || banner_.state == State::Showing);
    if (show) {
        if (banner_.state == State::Ready || overlay().bannerVisible() == false)
            overlay().showBanner(bannerWanted_ == kBannerTop, banner_.creative);
        banner_.state = State::Showing;
    } else {
        // A hidden banner becomes ready again with a new expiry, so it can come back without
        // another load.
        if (banner_.state == State::Showing) {
            banner_.state = State::Ready;
            banner_.dueAt =
                settings_.expireAfterSeconds > 0 ? now_ + settings_.expireAfterSeconds : -1;
        }
        if (overlay_) overlay_->hideBanner();
    }
}

int SimulatedAdNetwork::fullscreenShowing() const {
    return showing_.slot ? showing_.slot->kind : 0;
}

bool SimulatedAdNetwork::bannerShowing() const { return overlay_ && overlay_->bannerVisible(); }

// ---- the frame ------------------------------------------------------------

void SimulatedAdNetwork::beginFrame(Scene& scene) {
    // Advanced before anything else, so all deadlines in this frame are compared with the same
    // time.
    now_ += scene.time().unscaledDeltaTime;
    // A full-screen ad has the keys, as it would on a phone: none reaches the game
    // below, and the back key closes the ad once its close button shows.
    if (Input* input = scene.service<Input>(); input && showing_.slot) {
        // Read before the loop below takes the presses.
        const bool back = input->backPressed();
        for (size_t k = 0; k < size_t(Key::Count); ++k) input->takePress(Key(k));
        if (back && overlay().closeVisible()) closeFullscreen();
    }
    if (initialized_) {
        // Ticking comes before the banner update, so a wanted banner appears in the frame its load
        // ends.
        for (Slot* s : {&interstitial_, &rewarded_, &banner_}) tick(*s);
        if (bannerWanted_) updateBanner();
        if (showing_.slot) {
            // A 5 s ad started at 20 has 2 s left at 23, which gives a progress of 1 - 2 / 5 =
            // 0.6. An ad of length 0 ends in the first branch, so the division is never reached
            // with 0.
            float left = float(showing_.startedAt + showing_.seconds - now_);
            if (!showing_.ended && left <= 0) {
                // Set once, so Finished is queued once. The ad stays up after its end until it is
                // closed.
                showing_.ended = true;
                if (showing_.slot->kind == kRewardedVideo) notify(kRewardedVideo, Notice::Finished);
                overlay().endFullscreen();
            } else if (!showing_.ended) {
                overlay().updateFullscreen(left, 1 - left / showing_.seconds);
            }
        }
    }
    deliver();
}

void SimulatedAdNetwork::deliver() {
    // The queue is emptied before any listener runs, because a listener may call show or cache and
    // so add to pending_ during the loop. Those notices wait for the next frame.
    auto due = std::exchange(pending_, {});
    for (const Pending& p : due) {
        // The try is inside the loop, so a listener that throws loses only that notice and the
        // rest still go out.
        try {
            if (p.kind == kInterstitial) {
                // Read anew for each notice, so a listener replaced or removed by an earlier
                // callback gets no more. Without a listener the notice is dropped, not kept;
                // banner notices match neither branch and are dropped too.
                InterstitialListener* l = interstitialListener_;
                if (!l) continue;
                switch (p.notice) {
                    case Notice::Loaded:
                        l->onInterstitialLoaded(p.flag);
                        break;
                    case Notice::FailedToLoad:
                        l->onInterstitialFailedToLoad();
                        break;
                    case Notice::ShowFailed:
                        l->onInterstitialShowFailed();
                        break;
                    case Notice::Shown:
                        l->onInterstitialShown();
                        break;
                    case Notice::Clicked:
                        l->onInterstitialClicked();
                        break;
                    case Notice::Closed:
                        l->onInterstitialClosed();
                        break;
                    case Notice::Expired:
                        l->onInterstitialExpired();
                        break;
                    // Queued only for rewarded videos, so there is nothing to pass on here.
                    case Notice::Finished:
                        break;
                }
            } else if (p.kind == kRewardedVideo) {
                RewardedVideoListener* l = rewardedListener_;
                if (!l) continue;
                switch (p.notice) {
                    case Notice::Loaded:
                        l->onRewardedVideoLoaded(p.flag);
                        break;
                    case Notice::FailedToLoad:
                        l->onRewardedVideoFailedToLoad();
                        break;
                    case Notice::ShowFailed:
                        l->onRewardedVideoShowFailed();
                        break;
                    case Notice::Shown:
                        l->onRewardedVideoShown();
                        break;
                    case Notice::Finished:
                        l->onRewardedVideoFinished();
                        break;
                    case Notice::Clicked:
                        l->onRewardedVideoClicked();
                        break;
                    case Notice::Closed:
                        l->onRewardedVideoClosed(p.flag);
                        break;
                    case Notice::Expired:
                        l->onRewardedVideoExpired();
                        break;
                }
            }
        } catch (const std::exception& e) {
            log::error(std::string("ads: a listener failed: ") + e.what());
        }
    }
}

}  // namespace bf::ads
