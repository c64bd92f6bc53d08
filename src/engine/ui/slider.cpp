/*
 * Keeps a slider's value inside its range and on its steps, and turns finger positions into
 * values. All changes go through store, which constrains the value and reports whether it differs,
 * so listeners hear only of real changes.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace bf::ui {

float Slider::constrain(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // The upper end stays reachable off the grid: over 0 to 10 with step 4, 9 becomes 8 but 10
    // stays 10.
    if (step_ > 0 && v < hi) v = std::min(hi, lo + std::nearbyint((v - lo) / step_) * step_);
    // Ties to even, as the platform's rounding does.
    if (whole_) v = std::nearbyint(v);
    return v;
}

bool Slider::store(float v) {
    if (std::isnan(v)) return false;
    v = constrain(v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

void Slider::setValue(float v) {
    if (store(v)) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { store(v); }

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // Reversed ranges work too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::setRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    whole_ = whole;
    setValue(value_);
}

void Slider::setStep(float step) {
    step_ = step > 0 ? step : 0;
    setValue(value_);
}

void Slider::follow(const PointerEvent& e) {
    SliderTrack t = sliderTrack(e.rect);
    if (t.x1 <= t.x0) return;
    setNormalizedValue(std::clamp((e.position.x - t.x0) / (t.x1 - t.x0), 0.0f, 1.0f));
}

SliderTrack sliderTrack(Rect r) {
    // The quarter-width cap leaves the track at least half the width.
    float radius = std::min(r.height() * 0.5f, r.width() * 0.25f);
    return {r.min.x + radius, r.max.x - radius, r.center().y, radius};
}

}  // namespace bf::ui
