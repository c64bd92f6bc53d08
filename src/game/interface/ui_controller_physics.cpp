// The physics settings panel, the fragmentation shares and the time scale.
#include <string_view>

#include "engine/core/scene.h"
#include "engine/platform/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/slider.h"
#include "game/interface/ui_controller.h"
#include "game/interface/ui_controller_parts.h"

namespace bf {
namespace {

struct PhysicsSlider {
    std::string_view name;  // what the scene passes to SliderValChange
    Ref<ui::Slider> UiController::*slider;
    Ref<ui::Text> UiController::*text;
    float GameData::*field;
};

// In the order the start-up applies them.
constexpr PhysicsSlider kPhysicsSliders[] = {
    {"mass", &UiController::MassSlider, &UiController::MassTextUI, &GameData::BallMass},
    {"force", &UiController::ForceSlider, &UiController::ForceTextUI, &GameData::BallForce},
    {"size", &UiController::SizeSlider, &UiController::SizeTextUI, &GameData::BallSize},
    {"rocketAcceleration", &UiController::RocketAccelerationSlider,
     &UiController::RocketAccelerationTextUI, &GameData::Acceleration},
    {"rocketSpeed", &UiController::RocketSpeedSlider, &UiController::RocketSpeedTextUI,
     &GameData::RocketSpeed},
    {"rocketSize", &UiController::RocketSizeSlider, &UiController::RocketSizeTextUI,
     &GameData::RocketSize},
};

void showNumber(const Ref<ui::Text>& text, float value) {
    if (ui::Text* t = text.get())
        t->text = platform::formatFloat(value, platform::currentCulture());
}

// The four fragmentation sliders by index, or none if one is missing.
bool partsSliders(UiController& ui, ui::Slider* (&s)[4]) {
    s[0] = ui.partsZeroSlider.get();
    s[1] = ui.partsOneSlider.get();
    s[2] = ui.partsTwoSlider.get();
    s[3] = ui.partsThreeSlider.get();
    return s[0] && s[1] && s[2] && s[3];
}

}  // namespace

void applyStoredPhysicsSliders(UiController& ui) {
    for (const PhysicsSlider& row : kPhysicsSliders) {
        // The notifying setter: the slider's own handler writes the same value back.
        if (ui::Slider* s = (ui.*row.slider).get()) s->setValue((*ui.data).*row.field);
        showNumber(ui.*row.text, (*ui.data).*row.field);
    }
}

void UiController::PhysicsPanelOpen() {
    PlayOkClick();
    setActive(PhysicsOptionBtn, false);
    setActive(MenuPanel, false);
    setActive(PhysicsPanel, true);
    ShowWeaponChoice();
    setActive(FPSGO, false);
    ShowWeaponName();
}

void UiController::ClosePhysicsPanel() {
    PlayCloseClick();
    setActive(PhysicsOptionBtn, true);
    setActive(PhysicsPanel, false);
    ApplyFpsOption();
    CommitSettings();
}

void UiController::SliderValChange(const std::string& sliderName) {
    for (const PhysicsSlider& row : kPhysicsSliders) {
        if (row.name != sliderName) continue;
        ui::Slider* s = (this->*row.slider).get();
        if (!s) return;
        showNumber(this->*row.text, s->value());
        float& field = (*data).*row.field;
        if (field != s->value()) field = s->value();
        return;
    }
}

void UiController::ChangeSliderPartsValues(int32_t a) {
    // The balancing's own moves come back here through the sliders' notifications.
    if (balancingParts) return;
    ui::Slider* s[4];
    if (!partsSliders(*this, s)) return;
    partsSum = s[0]->value() + s[1]->value() + s[2]->value() + s[3]->value();
    partsExcess = partsSum - 100;
    const float move = partsExcess > 0 ? -1.0f : 1.0f;
    if (partsExcess == 0) return;
    balancingParts = true;
    // One pass looks at the slider at partsTurn only; the excess goes round one unit at a time.
    while (partsExcess != 0) {
        for (int32_t i = 0; i < 4; ++i) {
            const bool room = move < 0 ? s[i]->value() > 0 : s[i]->value() < 100;
            if (i != a && room && partsTurn == i) {
                s[i]->setValue(s[i]->value() + move);
                partsExcess += move;
            }
        }
        partsTurn = partsTurn >= 3 ? 0 : partsTurn + 1;
        ShowPartsValues();
    }
    balancingParts = false;
}

void UiController::ShowPartsValues() {
    const Ref<ui::Text>* texts[4] = {&partsZeroValue, &partsOneValue, &partsTwoValue,
                                     &partsThreeValue};
    ui::Slider* s[4];
    if (!partsSliders(*this, s)) return;
    for (int i = 0; i < 4; ++i) showNumber(*texts[i], s[i]->value());
}

void UiController::LoadPartsSliders() {
    ui::Slider* s[4];
    if (!partsSliders(*this, s)) return;
    // Filled one by one, the sliders would not sum to 100 on the way: no balancing.
    balancingParts = true;
    s[0]->setValue(float(data->PartsLvlZero));
    s[1]->setValue(float(data->PartsLvlOne));
    s[2]->setValue(float(data->PartsLvlTwo));
    s[3]->setValue(float(data->PartsLvlThree));
    balancingParts = false;
    ShowPartsValues();
}

void UiController::ChangeTimeScale() {
    if (ui::Slider* s = TimeScaleSlider.get()) scene()->setTimeScale(s->value());
}

}  // namespace bf
