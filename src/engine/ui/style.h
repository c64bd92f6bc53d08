/*
 * Holds the shared colours and sizes that widgets start from. Selectable takes its background and
 * corner radius from here, and its subclasses may put another constant in their constructors, as
 * Slider does with kFill. They are only initial values: a widget's own fields can be changed
 * afterwards without touching these.
 */
#pragma once
// The interface's colours and default sizes, in reference units.
#include "engine/ui/geometry.h"

namespace bf::ui::style {

// The fourth number is the opacity, out of 255.
inline constexpr Color32 kPanel{24, 28, 38, 232};
inline constexpr Color32 kPanelOutline{255, 255, 255, 28};
inline constexpr Color32 kButton{255, 196, 64};
inline constexpr Color32 kButtonSecondary{236, 238, 244};
inline constexpr Color32 kIconButton{255, 255, 255, 46};
inline constexpr Color32 kLabelDark{48, 48, 48};
inline constexpr Color32 kText{244, 245, 250};
inline constexpr Color32 kTextMuted{176, 182, 196};
inline constexpr Color32 kTrack{255, 255, 255, 48};
inline constexpr Color32 kFill{255, 196, 64};
inline constexpr Color32 kHandle{255, 255, 255};
inline constexpr Color32 kField{245, 246, 250};
inline constexpr Color32 kFieldText{48, 48, 48};
inline constexpr Color32 kPlaceholder{48, 48, 48, 110};
inline constexpr Color32 kCheck{255, 196, 64};
inline constexpr Color32 kListBackground{250, 250, 252};
inline constexpr Color32 kListHighlight{255, 196, 64, 90};
inline constexpr Color32 kScrollbar{255, 255, 255, 70};
inline constexpr Color32 kFocusRing{120, 200, 255};
inline constexpr Color32 kCrosshair{255, 255, 255, 220};

// At a canvas scale of 2, these 36 units come to 72 pixels.
inline constexpr float kFontSize = 36;
inline constexpr float kCornerRadius = 18;

}  // namespace bf::ui::style
