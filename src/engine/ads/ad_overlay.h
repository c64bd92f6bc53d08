#pragma once
// What the simulated network puts on screen: a banner strip and a full-screen
// ad with its countdown, close button and call to action. They are ordinary
// widgets on a canvas above every other, so the drawing backend draws them
// and the event system presses them like any other.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_rect.h"

namespace bf::ads {

inline constexpr int kOverlaySortOrder = 1000;
// How many made-up advertisers the network rotates through.
inline constexpr int kCreativeCount = 3;

class AdOverlay {
public:
    // Builds the canvas with everything hidden.
    AdOverlay(Scene& scene, std::function<void()> onClose, std::function<void()> onClick);

    void showBanner(bool top, int creative);
    void hideBanner();
    bool bannerVisible() const;

    // A rewarded ad keeps its close button (and its call to action) for the end.
    void showFullscreen(bool rewarded, int creative, bool personalised);
    // Seconds left of the ad and the share of it played.
    void updateFullscreen(float secondsLeft, float played);
    // The ad has played to its end: the close button and the call to action are there.
    void endFullscreen();
    void hideFullscreen();
    bool fullscreenVisible() const;
    bool closeVisible() const;

private:
    void fillCreative(GameObject& icon, GameObject& title, GameObject& tagline, int creative);

    Ref<GameObject> banner_;
    Ref<GameObject> bannerIcon_, bannerTitle_, bannerTagline_;
    Ref<GameObject> fullscreen_;
    Ref<GameObject> creative_, icon_, title_, tagline_;
    Ref<GameObject> personalisation_;
    Ref<GameObject> countdown_;
    Ref<ui::Text> countdownText_;
    Ref<GameObject> close_;
    Ref<GameObject> callToAction_;
    Ref<GameObject> rewardStatus_;
    Ref<ui::UiRect> progress_;
    bool rewarded_ = false;
};

}  // namespace bf::ads
