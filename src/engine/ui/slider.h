#pragma once
// A horizontal slider over [minValue, maxValue], optionally of whole numbers
// or of steps from minValue.
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace bf::ui {

class Slider : public Behaviour<Slider, Selectable> {
public:
    Slider() { color = style::kFill; }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float step() const { return step_; }
    float value() const { return value_; }
    float normalizedValue() const;

    // Clamped to the range (and rounded, for whole numbers); listeners hear of
    // it only when the stored value changes. NaN is ignored.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t);
    // The value is brought inside the new range, with notification.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool whole);
    // Values fall on minValue + k * step; 0 for none.
    void setStep(float step);

    Signal<float> onValueChanged;

    bool dragsItself() const override { return true; }
    void pointerDown(const PointerEvent& e) override { follow(e); }
    void drag(const PointerEvent& e) override { follow(e); }

private:
    void follow(const PointerEvent& e);
    float constrain(float v) const;
    bool store(float v);

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float step_ = 0;
    float value_ = 0;
};

// The track runs between the centres of the handle at either end, so both
// ends stay reachable under a finger.
struct SliderTrack {
    float x0, x1, y;
    float handleRadius;
};
SliderTrack sliderTrack(Rect r);

}  // namespace bf::ui
