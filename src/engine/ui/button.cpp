/*
 * Stores a toggle's state and invokes its signal only on change.
 */
#include "engine/ui/button.h"

namespace bf::ui {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(on);
}

}  // namespace bf::ui
