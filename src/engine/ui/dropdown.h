#pragma once
// A choice from a list of options. A click opens the list over everything
// else; a press on an option chooses it, a press anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"
#include "engine/ui/sprite.h"

namespace bf::ui {

struct DropdownOption {
    std::string text;
    Sprite image;
};

class Dropdown : public Behaviour<Dropdown, Selectable> {
public:
    Dropdown() { color = style::kButtonSecondary; }

    float fontSize = style::kFontSize;
    Color32 textColor = style::kLabelDark;
    float itemHeight = 0;  // reference units; 0 takes the control's own height

    const std::vector<DropdownOption>& options() const { return options_; }
    // Changing the options keeps the value as it is (as a number).
    void setOptions(std::vector<DropdownOption> options);
    void setOptions(const std::vector<std::string>& texts);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options; notifies when the value changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    Signal<int> onValueChanged;

    // The shown option's text, empty when the value is outside the options.
    std::string captionText() const;

    bool isExpanded() const { return *expanded_; }
    void show() { *expanded_ = true; }
    void hide() { *expanded_ = false; }

    void click(const PointerEvent&) override { *expanded_ = !*expanded_; }
    void deselect() override { hide(); }
    void onDisable() override { hide(); }

private:
    int constrain(int v) const;

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Transient<bool> expanded_;
};

}  // namespace bf::ui
