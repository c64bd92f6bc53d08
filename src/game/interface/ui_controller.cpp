// Start-up, the per-frame handler, the main menu, help, exit and the clicks.
#include "game/interface/ui_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"
#include "engine/platform/culture.h"
#include "engine/platform/version.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "game/interface/ui_controller_parts.h"
#include "game/state/version_upgrade.h"
#include "game/weapons/pool_go.h"
#include "game/weapons/shot_controller.h"

namespace bf {

void UiController::onStart() {
    TakeRecord(GameData::Load());
    ShowAgeGateOrInitAds();
    CheckVersionUpgrade();
    CheckRocketSupply();
    WireButtons();
    clickSource = gameObject().get<AudioSource>();
    partsTurn = 0;
    poolScript = PoolGO ? PoolGO->get<bf::PoolGO>() : nullptr;
    qualityOptions.clear();
    languageOptions.clear();
    shotControllerScript = mainCamera ? mainCamera->get<ShotController>() : nullptr;
    ApplyStoredSettings();
    ApplySoundStatus();
    // The options take effect when a level starts or the options panel opens.
    setActive(JoystickGO, false);
    setActive(FPSGO, false);
    FillDropdowns();
}

void UiController::onUpdate() {
    if (resetAdsCount) {
        data->AdsCount = 0;
        resetAdsCount = false;
    }
    if (!rewardedSeen) PollRewardedVideo();
    if (buyRocketStatus) PollRewardedVideo();
    if (rocketsGranted) {
        HideRocketOffer();
        PollRewardedVideo();
        rocketsGranted = false;
    }
    if (refreshLevelLock) {
        RefreshLevelLock(selectedLevel);
        refreshLevelLock = false;
    }
}

void UiController::TakeRecord(std::shared_ptr<GameData> record) {
    data = std::move(record);
    // A record written by a build with more levels may point past this catalogue.
    const int32_t last = std::max<int32_t>(0, int32_t(LvlList.size()) - 1);
    data->CurrentLvlIndex = std::clamp<int32_t>(data->CurrentLvlIndex, 0, last);
}

void UiController::CheckVersionUpgrade() {
    std::shared_ptr<GameData> record = data;
    auto result = bf::CheckVersionUpgrade(platform::appVersion(), platform::currentCulture(), record);
    if (result.appVersionNumber) appVersionNumber = *result.appVersionNumber;
    if (result.upgraded) TakeRecord(record);
}

void UiController::WireButtons() {
    auto wire = [this](const Ref<ui::Button>& button, void (UiController::*op)()) {
        ui::Button* b = button.get();
        if (!b) return;
        Ref<UiController> self(*this);
        b->onClick.addListener([self, op] {
            if (UiController* ui = self.get()) (ui->*op)();
        });
    };
    wire(startBtn, &UiController::OpenLevelSelection);
    wire(optionBtn, &UiController::CloseOpenOptionPanel);
    wire(exitBtn, &UiController::ExitGame);
    wire(privacyPolicyBtn, &UiController::OpenPrivacyPolicy);
    wire(closePhysPanelBtn, &UiController::ClosePhysicsPanel);
    wire(closeOptionsPanelBtn, &UiController::CloseOpenOptionPanel);
    wire(fpsBtn, &UiController::ToggleFpsCounter);
    wire(volumeBtn, &UiController::ToggleSound);
    wire(joystickBtn, &UiController::ToggleJoystick);
    wire(helpBtn, &UiController::OpenHelpDestrLvl);
    wire(MenulvlPanelBtn, &UiController::ShowMainMenu);
    wire(selectLeftLvlBtn, &UiController::SelectPreviousLevel);
    wire(selectRightLvlBtn, &UiController::SelectNextLevel);
    wire(startlvlPanelBtn, &UiController::StartSelectedLevel);
    wire(GDPRYesBtn, &UiController::ConsentYes);
    wire(GDPRNoBtn, &UiController::ConsentNo);
    wire(GDPRLearnMoreBtn, &UiController::ConsentLearnMore);
    wire(GDPRCloseOneBtn, &UiController::CloseConsentResult);
    wire(GDPRCloseTwoBtn, &UiController::CloseConsentResult);
    wire(WithdrawMyConsentBtn, &UiController::WithdrawConsent);
    wire(UnlockLvlBtn, &UiController::RequestLevelVideo);
    wire(ChangeLeftWeaponBtn, &UiController::SelectSphere);
    wire(ChangeRightWeaponBtn, &UiController::SelectRocket);
    wire(BuyRocketsBtn, &UiController::RequestRocketVideo);
}

void UiController::ApplyStoredSettings() {
    if (ui::Text* t = appVersionTMP.get()) t->text = std::string(platform::appVersion());
    applyStoredPhysicsSliders(*this);
    applyStoredVolumes(*this);
}

void UiController::ShowMainMenu() {
    setActive(selectLvlCameraGO, false);
    HideSelectedLevelPreview();
    setActive(MenuPanel, true);
    setActive(OptionPanel, false);
    setActive(JoystickGO, false);
    setActive(FPSGO, false);
    setActive(LvlPanel, false);
    GameData::Save(*data);
    startShowcase(*this, rebuildMenuBuilding);
    HideBanner();
}

void UiController::OpenHelpDestrLvl() {
    GameObject* help = HelpDestrLvlPanel.get();
    if (!help) return;
    if (help->activeSelf()) {
        PlayCloseClick();
        help->setActive(false);
    } else {
        PlayOkClick();
        help->setActive(true);
    }
}

void UiController::ExitGame() {
    PlayCloseClick();
    GameData::Save(*data);
    if (auto* app = scene()->service<platform::Application>()) app->quit();
}

void UiController::LeaveCurrentScreen() {
    // The age gate and the consent question wait for an answer, whatever lies below them.
    if (isActive(AgePanel) || isActive(GDPRPanel) || isActive(GDPRYesPanel) || isActive(GDPRNoPanel)) return;
    // Panels shown over a screen close first, as their close buttons do.
    if (isActive(HelpDestrLvlPanel)) {
        OpenHelpDestrLvl();
    } else if (isActive(PhysicsPanel)) {
        ClosePhysicsPanel();
    } else if (isActive(OptionPanel)) {
        CloseOpenOptionPanel();
    } else if (isActive(ControlPanel)) {
        GoToMenu();
    } else if (isActive(LvlPanel)) {
        ShowMainMenu();
    }
}

void UiController::PlayOkClick() {
    if (AudioSource* s = clickSource.get(); s && okClick) s->playOneShot(okClick);
}

void UiController::PlayCloseClick() {
    if (AudioSource* s = clickSource.get(); s && closeClick) s->playOneShot(closeClick);
}

void UiController::RefreshTranslatedTexts() {
    if (auto* loc = scene()->service<text::Localization>()) loc->refreshAll();
}

}  // namespace bf
