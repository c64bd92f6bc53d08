#include "game/consent/age_controller.h"

#include "engine/analytics/analytics.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/platform/web_address.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"
#include "game/consent/age_text.h"
#include "game/interface/ui_controller.h"

namespace bf {
namespace {

GameObject* findBelow(GameObject& root, const std::string& name) {
    for (auto& c : root.children()) {
        if (c->name == name) return c.get();
        if (GameObject* f = findBelow(*c, name)) return f;
    }
    return nullptr;
}

template <class T>
T* componentBelow(GameObject* root, const char* name) {
    GameObject* o = root ? findBelow(*root, name) : nullptr;
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void AgeController::onStart() {
    // The menu scenery and the physics stand still behind the gate.
    scene()->setTimeScale(0);
    data = GameData::Load();
    enabledLabelColour = {48, 48, 48, 255};
    disabledLabelColour = {48, 48, 48, 60};
    acceptButton = componentBelow<ui::Button>(&gameObject(), "AgeAcceptBtn");
    privacyButton = componentBelow<ui::Button>(&gameObject(), "PrivacyPolicyBtn");
    ageInput = componentBelow<ui::InputField>(&gameObject(), "InputFieldAge");
    acceptLabel = componentBelow<ui::Text>(acceptButton ? &acceptButton->gameObject() : nullptr,
                                           "AgeAcceptBtnText");
    Ref<AgeController> self(*this);
    if (ui::InputField* f = ageInput.get())
        f->onValueChanged.addListener([self](const std::string&) {
            if (AgeController* a = self.get()) a->ValidateAge();
        });
    if (ui::Button* b = acceptButton.get())
        b->onClick.addListener([self] {
            if (AgeController* a = self.get()) a->ConfirmAge();
        });
    if (ui::Button* b = privacyButton.get())
        b->onClick.addListener([self] {
            if (AgeController* a = self.get()) a->OpenPrivacyPolicy();
        });
    ValidateAge();
}

void AgeController::ValidateAge() {
    ui::InputField* f = ageInput.get();
    std::optional<int32_t> parsed = f ? parseWholeNumber(f->text()) : std::nullopt;
    age = parsed.value_or(0);
    if (!parsed || age < kYoungestAge || age > kOldestAge) {
        DisableAccept();
        return;
    }
    playClick();
    if (ui::Button* b = acceptButton.get()) {
        b->setEnabled(true);
        b->interactable = true;
    }
    if (ui::Text* t = acceptLabel.get()) t->color = enabledLabelColour;
}

void AgeController::DisableAccept() {
    if (ui::Button* b = acceptButton.get()) {
        b->setEnabled(false);
        b->interactable = false;
    }
    if (ui::Text* t = acceptLabel.get()) t->color = disabledLabelColour;
}

void AgeController::ConfirmAge() {
    playClick();
    data->AgeCheck = false;
    data->UserAge = age;
    GameData::Save(*data);
    scene()->setTimeScale(1);
    if (UiController* ui = uiControllerScript.get()) ui->InitAds();
    analytics::send({"user_age", {{"age", static_cast<long long>(age)}}});
    gameObject().setActive(false);
}

void AgeController::OpenPrivacyPolicy() {
    playClick();
    platform::openAddress(platform::privacyPolicyAddress());
    analytics::send("open_privacy_policy_age");
}

void AgeController::playClick() {
    if (AudioSource* s = audioSourceLink.get(); s && okClick) s->playOneShot(okClick);
}

}  // namespace bf
