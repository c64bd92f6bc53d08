/*
 * Keeps the scroll position within 0 to 1 and turns pixel distances into changes of it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace bf::ui {

void ScrollView::setVerticalNormalizedPosition(float v) {
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == position_) return;
    position_ = v;
    onValueChanged.invoke(position_);
}

void ScrollView::scrollBy(float pixels) {
    // Content that fits has no range to divide by.
    if (*range_ <= 0) return;
    setVerticalNormalizedPosition(position_ - pixels / *range_);
}

}  // namespace bf::ui
