#pragma once
// One frame's interface in screen pixels: every active object under an active
// canvas with its rect, in drawing order (canvases by sort order, then parents
// before children, earlier siblings first). The event system hit-tests it from
// the top down and the drawing backend draws it from the bottom up, so both
// agree on what is on top.
#include <optional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/geometry.h"

namespace bf::ui {

class UiRect;
class Canvas;
class Panel;
class Image;
class Text;
class Selectable;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollView;

// The interface components of one object (the first of each kind), found once
// per layout so that hit tests and drawing never search for them again.
struct UiParts {
    UiRect* rect = nullptr;
    Canvas* canvas = nullptr;
    Panel* panel = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Selectable* selectable = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Dropdown* dropdown = nullptr;
    InputField* inputField = nullptr;
    ScrollView* scrollView = nullptr;
};
UiParts partsOf(const GameObject& object);

struct UiElement {
    GameObject* object = nullptr;
    UiParts parts;
    Rect rect;   // pixels
    Rect clip;   // the part that may show: the screen, narrowed by scroll views above
    float scale = 1;  // pixels per reference unit
};

// The list of an open dropdown, above everything else.
struct DropdownList {
    Dropdown* dropdown = nullptr;
    Rect control;
    Rect list;
    std::vector<Rect> items;  // top first, in option order
    float scale = 1;
};

struct UiLayout {
    Vec2 screen;
    std::vector<UiElement> elements;
    std::optional<DropdownList> openList;

    const UiElement* find(const GameObject& object) const;
};

UiLayout layoutUi(Scene& scene, Vec2 screenSize);

struct UiHit {
    const UiElement* element = nullptr;  // topmost raycast target under the point
    bool blockedByList = false;          // an open dropdown list catches every press
    int listItem = -1;                   // the option under the point, when on the list
    bool any() const { return element || blockedByList; }
};

UiHit hitTest(const UiLayout& layout, Vec2 point);

// Whether the element stops presses (a raycast target).
bool catchesPointer(const UiElement& element);

}  // namespace bf::ui
