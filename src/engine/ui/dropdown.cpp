/*
 * Holds the options and the chosen index, and notifies only from setValue. Replacing options
 * leaves the index alone, so captionText checks the range itself.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

namespace bf::ui {

void Dropdown::setOptions(std::vector<DropdownOption> options) { options_ = std::move(options); }

void Dropdown::setOptions(const std::vector<std::string>& texts) {
    options_.clear();
    addOptions(texts);
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, {}});
}

void Dropdown::clearOptions() { options_.clear(); }

int Dropdown::constrain(int v) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options_.empty()) return 0;
    return std::clamp(v, 0, int(options_.size()) - 1);
}

void Dropdown::setValue(int v) {
    v = constrain(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int v) { value_ = constrain(v); }

std::string Dropdown::captionText() const {
    if (value_ < 0 || value_ >= int(options_.size())) return {};
    return options_[size_t(value_)].text;
}

}  // namespace bf::ui
