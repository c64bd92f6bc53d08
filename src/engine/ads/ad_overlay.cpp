/*
 * Builds the ad canvas once, then changes its widgets and switches them on or off. The constructor
 * leaves the banner and the full-screen ad inactive and keeps Refs to the parts that change later.
 * For a full-screen ad the calls run showFullscreen, updateFullscreen as time passes,
 * endFullscreen, then hideFullscreen. There is no clock here: the caller supplies the times and
 * decides when the ad ends, and a press on the close button calls onClose without hiding anything
 * itself.
 */
#include "engine/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/translated_text.h"
#include "engine/ui/build.h"

namespace bf::ads {
namespace {

using ui::Color32;
using ui::Icon;
using ui::UiRect;

// The made-up advertisers: phrase keys of their name and line, icon, colour.
struct Creative {
    // Phrase keys, not display text; fillCreative passes them to translate.
    const char* title;
    const char* tagline;
    Icon icon;
    Color32 colour;
};
// The length comes from kCreativeCount in the header, so change both together: an extra entry
// would not compile, and a missing one would leave null keys.
constexpr Creative kCreatives[kCreativeCount] = {
    {"AdSkyOrchardTitle", "AdSkyOrchardTagline", Icon::Star, {52, 140, 102}},
    {"AdPocketRailwayTitle", "AdPocketRailwayTagline", Icon::Globe, {62, 100, 190}},
    {"AdHarbourCratesTitle", "AdHarbourCratesTagline", Icon::Music, {196, 110, 52}},
};

constexpr Color32 kBackdrop{10, 12, 18, 250};
constexpr Color32 kMuted{200, 204, 214};
constexpr float kCorner = 40;  // reference units
// The size of a wide banner: it leaves the corners of the screen to the game's own buttons.
constexpr Vec2 kBannerSize{1100, 120};
constexpr float kMargin = 36;
constexpr float kRoundButton = 120;

// The phrase `key` on a text; without a phrase table it shows the key, as a missing phrase does.
void translate(GameObject& o, const char* key) {
    // The key goes into the text first, so there is something to show if no phrase replaces it.
    if (auto* t = o.get<ui::Text>()) t->text = key;
    // A widget gets its TranslatedText on the first call; later calls reuse that component with a
    // new key, so repeated ads do not pile up components.
    if (auto* tt = o.get<text::TranslatedText>()) {
        tt->key = key;
        tt->refresh();
    } else {
        o.add<text::TranslatedText>(key);
    }
}

// `name` names the new object, while `key` picks its phrase; the two are often different.
ui::Text& phrase(GameObject& parent, const char* name, const UiRect& r, const char* key,
                 float size) {
    ui::Text& t = ui::createText(parent, name, r, "", size);
    translate(t.gameObject(), key);
    return t;
}

// Does nothing when the object no longer exists, so hiding after the canvas is gone does no harm.
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

AdOverlay::AdOverlay(Scene& scene, std::function<void()> onClose, std::function<void()> onClick) {
    ui::Canvas& canvas = ui::createCanvas(scene, "AdOverlay", kOverlaySortOrder);
    GameObject& root = canvas.gameObject();

    // The banner: a strip at the middle of the edge with the advertiser's icon, name and line.
    ui::Panel& banner =
        ui::createPanel(root, "AdBanner", UiRect::anchored({0.5f, 1}, {0, 0}, kBannerSize));
    banner.cornerRadius = 0;
    banner.outlineWidth = 0;
    ui::Image& bicon =
        ui::createImage(banner.gameObject(), "AdBannerIcon",
                        UiRect::anchored({0, 0.5f}, {kMargin, 0}, {90, 90}), {Icon::Star, {}});
    bicon.raycastTarget = false;
    // The insets clear the neighbours: the icon ends at 36 + 90 = 126, inside the 160 on the left,
    // and the tag takes 36 + 190 = 226 of the 260 on the right.
    ui::Text& btitle = ui::createText(banner.gameObject(), "AdBannerTitle",
                                      UiRect::stretch(160, 56, 260, 8), "", 40);
    btitle.align = ui::TextAlign::Left;
    btitle.bold = true;
    btitle.wrap = false;
    btitle.autoSize = true;
    ui::Text& bline = ui::createText(banner.gameObject(), "AdBannerTagline",
                                     UiRect::stretch(160, 8, 260, 60), "", 30);
    bline.align = ui::TextAlign::Left;
    ui::Panel& tag = ui::createPanel(banner.gameObject(), "AdBannerTag",
                                     UiRect::anchored({1, 0.5f}, {-kMargin, 0}, {190, 64}));
    tag.color = {255, 255, 255, 60};
    tag.cornerRadius = 14;
    // The tag and the icon are no press targets, so they do not take presses meant for the strip
    // beneath them.
    tag.raycastTarget = false;
    phrase(tag.gameObject(), "Label", UiRect::stretch(), "AdTag", 30);
    // These Refs are how showBanner finds the parts again, since the local references end with the
    // constructor.
    banner_ = banner.gameObject();
    bannerIcon_ = bicon.gameObject();
    bannerTitle_ = btitle.gameObject();
    bannerTagline_ = bline.gameObject();
    banner.gameObject().setActive(false);

    // The full-screen ad; its backdrop stops every press from reaching the game.
    ui::Panel& full = ui::createPanel(root, "AdFullscreen", UiRect::stretch());
    full.color = kBackdrop;
    full.cornerRadius = 0;
    full.outlineWidth = 0;
    GameObject& f = full.gameObject();

    ui::Panel& card =
        ui::createPanel(f, "AdCreative", UiRect::anchored({0.5f, 0.5f}, {0, 60}, {1200, 560}));
    card.cornerRadius = kCorner;
    ui::Image& icon =
        ui::createImage(card.gameObject(), "AdIcon",
                        UiRect::anchored({0.5f, 1}, {0, -50}, {200, 200}), {Icon::Star, {}});
    icon.raycastTarget = false;
    ui::Text& title =
        ui::createText(card.gameObject(), "AdTitle", UiRect::row(0, 170, 110, 40), "", 84);
    title.bold = true;
    title.wrap = false;
    title.autoSize = true;  // long names in some languages
    ui::Text& tagline =
        ui::createText(card.gameObject(), "AdTagline", UiRect::row(0, 70, 90, 40), "", 44);
    // The card's colour and its icon, title and tagline differ per advertiser, so showFullscreen
    // fills them in before each ad.
    creative_ = card.gameObject();
    icon_ = icon.gameObject();
    title_ = title.gameObject();
    tagline_ = tagline.gameObject();

    ui::Text& label = phrase(f, "AdLabel", UiRect::anchored({0, 1}, {kMargin, -kMargin}, {700, 50}),
                             "AdLabel", 34);
    label.align = ui::TextAlign::Left;
    label.color = kMuted;
    // Sits 52 units below the top of the 50-unit label above it, which leaves a gap of 2. The
    // phrase here is a starting value that showFullscreen replaces.
    ui::Text& personal = phrase(f, "AdPersonalisation",
                                UiRect::anchored({0, 1}, {kMargin, -kMargin - 52}, {900, 44}),
                                "AdNotPersonalised", 28);
    personal.align = ui::TextAlign::Left;
    personal.color = kMuted;
    personalisation_ = personal.gameObject();

    ui::Panel& count = ui::createPanel(
        f, "AdCountdown",
        UiRect::anchored({1, 1}, {-kMargin, -kMargin}, {kRoundButton, kRoundButton}));
    // Half the side as radius turns the square into a circle; the close button does the same.
    count.cornerRadius = kRoundButton / 2;
    count.color = {255, 255, 255, 40};
    ui::Text& digits =
        ui::createText(count.gameObject(), "AdCountdownText", UiRect::stretch(), "", 52);
    digits.bold = true;
    countdown_ = count.gameObject();
    // Held as the text component itself, because updateFullscreen rewrites the digits.
    countdownText_ = digits;

    // Shares the countdown's corner. In a rewarded ad the two take turns there; in an interstitial
    // showFullscreen moves the countdown aside.
    ui::Button& close = ui::createButton(
        f, "AdCloseButton",
        UiRect::anchored({1, 1}, {-kMargin, -kMargin}, {kRoundButton, kRoundButton}), "",
        Icon::Close);
    close.color = ui::style::kButtonSecondary;
    close.cornerRadius = kRoundButton / 2;
    // The callbacks move into the buttons and live as long as those do, so whatever they capture
    // must last as long too.
    close.onClick.addListener(std::move(onClose));
    close_ = close.gameObject();

    ui::Button& cta = ui::createButton(f, "AdCallToAction",
                                       UiRect::anchored({0.5f, 0}, {0, 120}, {560, 120}), "");
    cta.onClick.addListener(std::move(onClick));
    ui::Text& ctaLabel = phrase(cta.gameObject(), "Label",
                                UiRect::stretch(ui::kControlPadding, 7, ui::kControlPadding, 7),
                                "AdCallToAction", 40);
    ctaLabel.color = ui::style::kLabelDark;
    ctaLabel.bold = true;
    callToAction_ = cta.gameObject();

    ui::Text& status =
        phrase(f, "AdRewardStatus", UiRect::row(0, 255, 56, 200), "AdRewardWait", 36);
    rewardStatus_ = status.gameObject();

    ui::Image& track = ui::createImage(f, "AdProgressTrack", UiRect::row(0, 0, 14),
                                       {Icon::None, ui::style::kTrack});
    track.raycastTarget = false;
    ui::Image& bar = ui::createImage(track.gameObject(), "AdProgress", UiRect::stretch(),
                                     {Icon::None, ui::style::kFill});
    bar.raycastTarget = false;
    // The bar has to stretch to whatever width its anchors give it.
    bar.preserveAspect = false;
    // The bar's rect is kept because progress is shown by moving its right anchor within the
    // track.
    progress_ = *bar.gameObject().get<ui::UiRect>();
    fullscreen_ = f;
    f.setActive(false);
}

void AdOverlay::fillCreative(GameObject& icon, GameObject& title, GameObject& tagline,
                             int creative) {
    // The index wraps, so creative 4 shows entry 1. It must not be negative, as % keeps the sign.
    const Creative& c = kCreatives[creative % kCreativeCount];
    if (auto* i = icon.get<ui::Image>()) i->sprite = {c.icon, {255, 255, 255}};
    translate(title, c.title);
    translate(tagline, c.tagline);
}

void AdOverlay::showBanner(bool top, int creative) {
    GameObject* b = banner_.get();
    if (!b) return;
    if (auto* r = b->get<ui::UiRect>()) {
        const float y = top ? 1.0f : 0.0f;
        // Anchors and pivot move together: at 1 the strip's top edge meets the top of the screen,
        // at 0 its bottom edge meets the bottom. With the pivot left at 1, a bottom banner would
        // hang below the screen.
        r->anchorMin.y = r->anchorMax.y = r->pivot.y = y;
    }
    if (auto* p = b->get<ui::Panel>()) p->color = kCreatives[creative % kCreativeCount].colour;
    fillCreative(*bannerIcon_, *bannerTitle_, *bannerTagline_, creative);
    b->setActive(true);
}

void AdOverlay::hideBanner() { setActive(banner_, false); }

bool AdOverlay::bannerVisible() const { return banner_ && banner_->activeSelf(); }

void AdOverlay::showFullscreen(bool rewarded, int creative, bool personalised) {
    GameObject* f = fullscreen_.get();
    if (!f) return;
    // Remembered for endFullscreen, which is not told the kind of ad.
    rewarded_ = rewarded;
    if (auto* p = creative_->get<ui::Panel>())
        p->color = kCreatives[creative % kCreativeCount].colour;
    fillCreative(*icon_, *title_, *tagline_, creative);
    translate(*personalisation_, personalised ? "AdPersonalised" : "AdNotPersonalised");
    // Puts back the waiting phrase, since a previous rewarded ad may have left the earned one.
    translate(*rewardStatus_, "AdRewardWait");
    // An interstitial can be closed at once: its countdown moves aside for the button.
    if (auto* r = countdown_->get<ui::UiRect>())
        r->position = {rewarded ? -kMargin : -kMargin - kRoundButton - 24, -kMargin};
    // endFullscreen switched the countdown off, so each ad turns it on again. It sits at x = -36
    // in a rewarded ad and at -36 - 120 - 24 = -180 in an interstitial, 24 units left of the close
    // button.
    setActive(countdown_, true);
    setActive(close_, !rewarded);
    setActive(callToAction_, !rewarded);
    setActive(rewardStatus_, rewarded);
    // Shows 0 and an empty bar until the caller's first update brings the real time.
    updateFullscreen(0, 0);
    // Comes last, so the ad appears with its new contents already in place.
    f->setActive(true);
}

void AdOverlay::updateFullscreen(float secondsLeft, float played) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is up; negative time
    // also reads 0.
    if (auto* t = countdownText_.get())
        t->text = std::to_string(int(std::ceil(std::max(secondsLeft, 0.0f))));
    // The right anchor is a share of the track's width: 0.25 fills a quarter. Clamping keeps the
    // bar inside the track.
    if (auto* r = progress_.get()) r->anchorMax.x = std::clamp(played, 0.0f, 1.0f);
}

void AdOverlay::endFullscreen() {
    // Forces the final state, as the caller's last update may have stopped just short of the end.
    updateFullscreen(0, 1);
    setActive(countdown_, false);
    setActive(close_, true);
    setActive(callToAction_, true);
    if (rewarded_) translate(*rewardStatus_, "AdRewardEarned");
}

// Switches off the parent alone; the children keep their own flags until the next showFullscreen
// sets them.
void AdOverlay::hideFullscreen() { setActive(fullscreen_, false); }

bool AdOverlay::fullscreenVisible() const { return fullscreen_ && fullscreen_->activeSelf(); }

// Asks for activeInHierarchy because the button's own flag stays on after hideFullscreen.
bool AdOverlay::closeVisible() const { return close_ && close_->activeInHierarchy(); }

}  // namespace bf::ads
