#pragma once
// Moving a gamepad's focus between the buttons on screen with the d-pad.
#include "engine/ui/layout.h"

namespace bf::ui {

enum class FocusMove { Left, Right, Up, Down };

// A button a player can reach: active, interactable, and on top at its own
// centre (a button under an open panel cannot be focused).
bool focusable(const UiLayout& layout, const UiElement& element);

// The focusable button to go to from `from` in direction `move`: the nearest
// whose centre lies that way, favouring those in line. From nothing, the
// first in reading order (top row first, then left to right). Null when there
// is none.
const UiElement* nextFocus(const UiLayout& layout, const UiElement* from, FocusMove move);

}  // namespace bf::ui
