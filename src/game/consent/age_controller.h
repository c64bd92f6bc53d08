#pragma once
// The age gate. Sits on the gate's panel, which the interface controller shows
// while the record has no age: the game stands still until a whole number from
// 1 to 99 is accepted, which is saved and starts advertising.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/geometry.h"
#include "game/state/game_data.h"

namespace bf {

class AudioSource;
class UiController;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui

class AgeController : public Behaviour<AgeController> {
public:
    // Set with the scene.
    Ref<AudioSource> audioSourceLink;
    ClipPtr okClick;
    Ref<UiController> uiControllerScript;

    // Found below the panel at the first frame.
    Ref<ui::InputField> ageInput;   // "InputFieldAge"
    Ref<ui::Button> acceptButton;   // "AgeAcceptBtn"
    Ref<ui::Button> privacyButton;  // "PrivacyPolicyBtn"
    Ref<ui::Text> acceptLabel;      // "AgeAcceptBtnText", below the accept button
    ui::Color32 enabledLabelColour;
    ui::Color32 disabledLabelColour;
    int32_t age = 0;  // the field's number at its last change; 0 when it is not one
    std::shared_ptr<GameData> data;

    // The first frame the panel is shown.
    void onStart() override;
    void ValidateAge();
    void DisableAccept();
    void ConfirmAge();
    void OpenPrivacyPolicy();

private:
    void playClick();
};

}  // namespace bf
