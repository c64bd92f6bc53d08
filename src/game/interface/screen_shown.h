#pragma once
// Which screen of the interface is shown, by the panels that are active:
// "age", "consent", "help", "options", "physics", "playing", "levels",
// "menu", or "none".
#include <string_view>

namespace bf {

class UiController;

std::string_view screenShown(const UiController& ui);

}  // namespace bf
