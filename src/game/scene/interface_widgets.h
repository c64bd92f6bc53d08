#pragma once
// The shapes the game's screens share: buttons and texts that show a phrase
// in the current language.
#include "engine/ui/build.h"

namespace bf {

// A text that shows the phrase `key` and follows the language.
ui::Text& phraseText(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                     float fontSize = ui::style::kFontSize);
// A button whose label is the phrase `key`, with an icon at its left.
ui::Button& phraseButton(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                         ui::Icon icon = ui::Icon::None);
// A square button that shows only an icon.
ui::Button& iconButton(GameObject& parent, const char* name, const ui::UiRect& rect, ui::Icon icon);

}  // namespace bf
