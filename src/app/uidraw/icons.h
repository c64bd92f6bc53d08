#pragma once
// The game's icons, drawn from vector shapes into a square.
#include "engine/ui/sprite.h"

struct ImDrawList;
struct ImVec2;

namespace bf::uidraw {

// `centre` and `size` (the square's side) in ImGui coordinates.
void drawIcon(ImDrawList* dl, ui::Icon icon, ImVec2 centre, float size, unsigned color);

}  // namespace bf::uidraw
