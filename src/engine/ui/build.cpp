#include "engine/ui/build.h"

namespace bf::ui {

Canvas& createCanvas(Scene& scene, std::string name, int sortOrder) {
    GameObject& o = scene.create(std::move(name));
    o.layer = 5;  // "UI"
    // Set before the canvas registers, so the first layout already sorts it.
    auto c = Canvas();
    c.sortOrder = sortOrder;
    return o.add<Canvas>(c);
}

GameObject& createElement(GameObject& parent, std::string name, const UiRect& rect) {
    GameObject& o = parent.createChild(std::move(name));
    o.layer = parent.layer;
    o.add<UiRect>(rect);
    return o;
}

Panel& createPanel(GameObject& parent, std::string name, const UiRect& rect) {
    return createElement(parent, std::move(name), rect).add<Panel>();
}

Text& createText(GameObject& parent, std::string name, const UiRect& rect, std::string text,
                 float fontSize) {
    Text& t = createElement(parent, std::move(name), rect).add<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
}

Image& createImage(GameObject& parent, std::string name, const UiRect& rect, Sprite sprite) {
    Image& i = createElement(parent, std::move(name), rect).add<Image>();
    i.sprite = sprite;
    return i;
}

namespace {
// A one-line label that shrinks to fit its control.
Text& addLabel(GameObject& o, const UiRect& r, std::string label, Color32 color, TextAlign align) {
    Text& t = createText(o, "Label", r, std::move(label));
    t.color = color;
    t.align = align;
    t.autoSize = true;
    t.wrap = false;
    return t;
}
}  // namespace

Button& createButton(GameObject& parent, std::string name, const UiRect& rect, std::string label,
                     Icon icon) {
    GameObject& o = createElement(parent, std::move(name), rect);
    Button& b = o.add<Button>();
    bool hasLabel = !label.empty();
    float p = kControlPadding;
    if (icon != Icon::None) {
        // Alone, the icon sits in the middle; beside a label, in a square at the left.
        UiRect r = hasLabel ? UiRect() : UiRect::stretch(p, p, p, p);
        if (hasLabel) {
            r.anchorMin = {0, 0};
            r.anchorMax = {0, 1};
            r.pivot = {0, 0.5f};
            r.position = {p, 0};
            r.size = {rect.size.y - 2 * p, -2 * p};
        }
        Image& i = createImage(o, "Icon", r, {icon, style::kLabelDark});
        i.raycastTarget = false;
    }
    if (hasLabel) {
        float left = icon != Icon::None ? rect.size.y : p;
        addLabel(o, UiRect::stretch(left, p * 0.5f, p, p * 0.5f), std::move(label), style::kLabelDark,
                 TextAlign::Center)
            .bold = true;
    }
    return b;
}

Toggle& createToggle(GameObject& parent, std::string name, const UiRect& rect, std::string label,
                     bool isOn) {
    GameObject& o = createElement(parent, std::move(name), rect);
    Toggle& t = o.add<Toggle>();
    t.setIsOnWithoutNotify(isOn);
    // The check box is drawn in a square at the left; the label follows it.
    addLabel(o, UiRect::stretch(rect.size.y + kControlPadding, 0, 0, 0), std::move(label), style::kText,
             TextAlign::Left);
    return t;
}

Slider& createSlider(GameObject& parent, std::string name, const UiRect& rect, float minValue,
                     float maxValue, float value, bool wholeNumbers) {
    Slider& s = createElement(parent, std::move(name), rect).add<Slider>();
    s.setWholeNumbers(wholeNumbers);
    s.setRange(minValue, maxValue);
    s.setValueWithoutNotify(value);
    return s;
}

Dropdown& createDropdown(GameObject& parent, std::string name, const UiRect& rect,
                         const std::vector<std::string>& options) {
    Dropdown& d = createElement(parent, std::move(name), rect).add<Dropdown>();
    d.setOptions(options);
    return d;
}

InputField& createInputField(GameObject& parent, std::string name, const UiRect& rect,
                             std::string placeholder) {
    InputField& f = createElement(parent, std::move(name), rect).add<InputField>();
    f.placeholder = std::move(placeholder);
    return f;
}

ScrollView& createScrollView(GameObject& parent, std::string name, const UiRect& rect,
                             float contentHeight) {
    GameObject& o = createElement(parent, std::move(name), rect);
    ScrollView& sv = o.add<ScrollView>();
    GameObject& content = createElement(o, "Content", UiRect::row(1, 0, contentHeight));
    sv.content = Ref<GameObject>(content);
    return sv;
}

}  // namespace bf::ui
