#pragma once
// The widgets that only show something: panels, images and texts. Each draws
// inside its object's rect. A raycast target stops presses from reaching what
// lies below it (and the 3D view).
#include <string>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "engine/ui/style.h"

namespace bf::ui {

class Panel : public Behaviour<Panel> {
public:
    Color32 color = style::kPanel;
    float cornerRadius = style::kCornerRadius;
    Color32 outlineColor = style::kPanelOutline;
    float outlineWidth = 2;
    bool raycastTarget = true;
};

class Image : public Behaviour<Image> {
public:
    Sprite sprite;
    Color32 color;  // tint, multiplied with the sprite's colour
    bool preserveAspect = true;  // icons keep their square
    float cornerRadius = 0;      // for plain colour blocks
    bool raycastTarget = true;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text : public Behaviour<Text> {
public:
    std::string text;
    float fontSize = style::kFontSize;
    Color32 color = style::kText;
    TextAlign align = TextAlign::Center;
    TextVAlign vAlign = TextVAlign::Middle;
    bool wrap = true;
    bool bold = false;
    // Shrinks the size until the text fits its rect, down to minFontSize.
    bool autoSize = false;
    float minFontSize = 16;
    bool raycastTarget = false;
};

}  // namespace bf::ui
