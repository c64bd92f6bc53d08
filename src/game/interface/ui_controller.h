#pragma once
// The interface controller: the player's working copy of the game record,
// every panel and control of the interface, the level catalogue and its
// lifecycle, the weapon choice, the settings panels and the ad flow. Other
// behaviours find it by the tag "uiController".
//
// The operations are split by duty over ui_controller*.cpp: start-up, frame,
// menu, help and exit; levels; weapons; physics; options; consent and ads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/sprite.h"
#include "game/state/game_data.h"

namespace bf {

class AudioMixer;
class AudioSource;
class MenuActions;
class PoolGO;
class ShotController;
namespace ui {
class Button;
class Image;
class ScrollView;
class Slider;
class Text;
}  // namespace ui

// One catalogue entry.
struct LvlConstructorElements {
    Ref<GameObject> TemplateLvl;  // still preview in the scene, inactive until selected
    Ref<GameObject> GameLvl;      // the building template copied at every start and reset
    int32_t BlocksCount = 0;
    std::string unavailable = {};  // why the level cannot be played; empty while it can
};

// It hears the ad network's notifications itself (ui_controller_consent.cpp).
class UiController : public Behaviour<UiController>,
                     public ads::InterstitialListener,
                     public ads::RewardedVideoListener {
public:
    // ---- set with the scene ----
    std::vector<LvlConstructorElements> LvlList;
    // Gives entry i its GameLvl and TemplateLvl when the level is first needed, or the reason
    // in its `unavailable`; entries that already have a GameLvl never ask.
    std::function<void(size_t index, LvlConstructorElements& entry)> loadLevel;

    Ref<GameObject> AgePanel;
    Ref<GameObject> MenuPanel;
    Ref<GameObject> LvlPanel;
    Ref<GameObject> PhysicsPanel;
    Ref<GameObject> OptionPanel;
    Ref<GameObject> ControlPanel;
    Ref<GameObject> SphereOption;
    Ref<GameObject> RocketOption;
    Ref<GameObject> FPSGO;
    Ref<GameObject> JoystickGO;
    Ref<GameObject> PoolGO;
    Ref<GameObject> HelpDestrLvlPanel;
    Ref<GameObject> GDPRPanel;
    Ref<GameObject> GDPRYesPanel;
    Ref<GameObject> GDPRNoPanel;
    Ref<GameObject> StartLvlBlockPanel;  // lock overlay over the level panel's start control
    Ref<GameObject> levelUnavailablePanel;  // over the start control when a level cannot be loaded
    Ref<GameObject> ChangeWeaponPanel;

    Ref<ui::Text> appVersionTMP;
    Ref<ui::Text> MassTextUI;
    Ref<ui::Text> ForceTextUI;
    Ref<ui::Text> SizeTextUI;
    Ref<ui::Text> RocketSpeedTextUI;
    Ref<ui::Text> RocketAccelerationTextUI;
    Ref<ui::Text> RocketSizeTextUI;
    Ref<ui::Text> WeaponTypeTMP;  // the rocket count, shown for rockets
    Ref<ui::Text> partsZeroValue;
    Ref<ui::Text> partsOneValue;
    Ref<ui::Text> partsTwoValue;
    Ref<ui::Text> partsThreeValue;
    Ref<ui::Text> SpheraTMP;  // the sphere label, shown for the sphere

    Ref<ui::Slider> MassSlider;
    Ref<ui::Slider> ForceSlider;
    Ref<ui::Slider> SizeSlider;
    Ref<ui::Slider> RocketSizeSlider;
    Ref<ui::Slider> RocketSpeedSlider;
    Ref<ui::Slider> RocketAccelerationSlider;
    Ref<ui::Slider> TimeScaleSlider;
    Ref<ui::Slider> partsZeroSlider;
    Ref<ui::Slider> partsOneSlider;
    Ref<ui::Slider> partsTwoSlider;
    Ref<ui::Slider> partsThreeSlider;
    Ref<ui::Slider> soundEffectsSlider;
    Ref<ui::Slider> musicSlider;

    // Objects carrying a Camera; a camera is on while its object is active.
    Ref<GameObject> menuCamera;
    Ref<GameObject> mainCamera;  // carries the shot controller
    Ref<GameObject> selectLvlCameraGO;

    Ref<MenuActions> MenuActionsScript;

    // Names of the localization tokens the phrases show.
    std::string PhysicsTypeName = "PhysicsTypeName";
    std::string CurrentLvl = "CurrentLvl";
    std::string MaxLvl = "MaxLvl";
    std::string BlocksCountValue = "BlocksCountValue";
    std::string WeaponTypeToken = "WeaponTypeToken";

    ui::Sprite soundOn;
    ui::Sprite soundOff;
    ui::Sprite spheraSprite;
    ui::Sprite rocketSprite;
    Ref<ui::Image> soundImage;
    Ref<ui::Image> CheckMarkImgFPS;
    Ref<ui::Image> CheckMarkImgJoy;
    Ref<ui::Image> selectWeaponImg;

    Ref<ui::Dropdown> dropdownGraphicsQuality;
    Ref<ui::Dropdown> dropdownLanguage;

    Ref<ui::Button> ChangeLeftWeaponBtn;
    Ref<ui::Button> ChangeRightWeaponBtn;
    Ref<ui::Button> startBtn;
    Ref<ui::Button> exitBtn;
    Ref<ui::Button> optionBtn;
    Ref<ui::Button> privacyPolicyBtn;
    Ref<ui::Button> closePhysPanelBtn;
    Ref<ui::Button> closeOptionsPanelBtn;
    Ref<ui::Button> fpsBtn;
    Ref<ui::Button> volumeBtn;
    Ref<ui::Button> joystickBtn;
    Ref<ui::Button> helpBtn;
    Ref<ui::Button> MenulvlPanelBtn;
    Ref<ui::Button> selectRightLvlBtn;
    Ref<ui::Button> selectLeftLvlBtn;
    Ref<ui::Button> startlvlPanelBtn;
    Ref<ui::Button> GDPRYesBtn;
    Ref<ui::Button> GDPRNoBtn;
    Ref<ui::Button> GDPRLearnMoreBtn;
    Ref<ui::Button> GDPRCloseOneBtn;
    Ref<ui::Button> GDPRCloseTwoBtn;
    Ref<ui::Button> WithdrawMyConsentBtn;
    Ref<ui::Button> UnlockLvlBtn;
    Ref<ui::Button> PhysicsOptionBtn;
    Ref<ui::Button> BuyRocketsBtn;

    // The working record; public, read by other behaviours.
    std::shared_ptr<GameData> data = std::make_shared<GameData>();

    Ref<ui::ScrollView> scrollRectOptions;

    // True while rockets are needed; also set by the shot controller.
    bool buyRocketStatus = false;

    ClipPtr okClick;
    ClipPtr closeClick;
    AudioMixer* audioMixerMain = nullptr;

    // ---- set by the controller ----
    Ref<AudioSource> clickSource;
    Ref<ShotController> shotControllerScript;
    std::vector<ui::DropdownOption> qualityOptions;
    std::vector<ui::DropdownOption> languageOptions;
    std::string currentWeaponType;
    std::string weaponDisplayName;
    int32_t selectedLevel = 0;
    int32_t partsTurn = 0;
    Ref<GameObject> currentLevelObject;
    Ref<bf::PoolGO> poolScript;
    float partsSum = 0;
    float partsExcess = 0;
    float appVersionNumber = 0;
    bool resetAdsCount = false;
    bool rewardedSeen = false;
    bool rocketsGranted = false;
    bool pendingBanner = false;
    bool pendingLevelVideo = false;
    bool pendingRocketVideo = false;
    bool rewardTimerRunning = false;
    bool refreshLevelLock = false;
    bool rebuildMenuBuilding = true;
    // The fragmentation sliders are being moved by the controller, not the player.
    bool balancingParts = false;

    // ---- start-up, frame, menu, help, exit (ui_controller.cpp) ----
    void onStart() override;  // the start-up, at the first frame
    void onUpdate() override;
    // Makes `record` the working one, with its level index brought inside the catalogue.
    void TakeRecord(std::shared_ptr<GameData> record);
    void CheckVersionUpgrade();
    // Each button's click calls its operation; rows in the order of the wiring table.
    void WireButtons();
    void ApplyStoredSettings();
    void ShowMainMenu();
    void OpenHelpDestrLvl();
    void ExitGame();
    // What the platform's back key (Esc) does on the screen shown: what its back button does.
    void LeaveCurrentScreen();
    void PlayOkClick();
    void PlayCloseClick();

    // ---- levels (ui_controller_levels.cpp) ----
    // Loads entry `index` when first needed; false, the reason logged once and kept in the
    // entry's `unavailable`, when it cannot be played.
    bool PrepareLevel(int32_t index);
    void OpenLevelSelection();
    void ShowSelectedLevel();
    void HideSelectedLevelPreview();
    void SelectPreviousLevel();
    void SelectNextLevel();
    void RefreshLevelLock(int32_t index);
    void UnlockLevel(int32_t index);
    void StartSelectedLevel();
    void ResetCurrentLvl();
    void ClearCurrentLevel();
    void SendLevelStatistic();
    void GoToMenu();
    void LeaveLevel();

    // ---- weapons and rockets (ui_controller_weapons.cpp) ----
    void ShowWeaponChoice();
    void ShowWeaponOptions(const std::string& weaponType);
    void ShowWeaponName();
    void SelectSphere();
    void SelectRocket();
    void CommitSettings();
    // Shows the record's rocket count.
    void RefreshRocketCount();
    void CheckRocketSupply();
    void GrantReward(int32_t levelIndex);
    void HideRocketOffer();

    // ---- physics settings ----
    void PhysicsPanelOpen();
    void ClosePhysicsPanel();
    void SliderValChange(const std::string& sliderName);
    void ChangeSliderPartsValues(int32_t sliderIndex);
    void ShowPartsValues();
    void LoadPartsSliders();
    void ChangeTimeScale();

    // ---- options ----
    void CloseOpenOptionPanel();
    void ToggleSound();
    void ApplySoundStatus();
    void ToggleFpsCounter();
    void ApplyFpsOption();
    void ToggleJoystick();
    void ApplyJoystickOption();
    void ChangeMusicSlider();
    void ChangeSoundEffectsSlider();
    void ChangeGraphicsQuality();
    void ChangeLanguage();
    void FillDropdowns();
    void SyncDropdowns();
    void OpenPrivacyPolicy();

    // ---- consent and advertising ----
    void ShowAgeGateOrInitAds();
    void InitAds();
    void OfferInterstitial();
    void showInterstitial();
    void ShowTopBanner();
    void HideBanner();
    void ShowRewardedVideo();
    void RequestLevelVideo();
    void RequestRocketVideo();
    void ConsentYes();
    void ConsentNo();
    void ConsentLearnMore();
    void CloseConsentResult();
    void WithdrawConsent();
    void ShowUnlockButton();
    void HideRewardButtons();
    void PollRewardedVideo();
    Sequence RewardButtonTimer();
    // The scene's ad network; null in scenes without one.
    ads::AdNetwork* adNetwork() const;
    void onDestroy() override;

    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShowFailed() override;
    void onInterstitialShown() override;
    void onInterstitialClicked() override;
    void onInterstitialClosed() override;
    void onInterstitialExpired() override;
    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished() override;
    void onRewardedVideoClicked() override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;

private:
    void GrowPoolsForLevel();
    void RefreshTranslatedTexts();
};

}  // namespace bf
