#pragma once
// A one-line text field. A press on it selects it and starts editing with the
// caret at the end; typed text goes in at the caret; Enter, or selecting
// something else, ends the edit.
#include <string>
#include <string_view>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace bf::ui {

// Which on-screen keyboard a phone should offer; a desktop types freely either way.
enum class KeyboardType { Default, NumberPad };

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

class InputField : public Behaviour<InputField, Selectable> {
public:
    InputField() { color = style::kField; }

    std::string placeholder;
    float fontSize = style::kFontSize;
    Color32 textColor = style::kFieldText;
    Color32 placeholderColor = style::kPlaceholder;
    KeyboardType keyboardType = KeyboardType::Default;
    size_t characterLimit = 0;  // in characters; 0 for none

    const std::string& text() const { return text_; }
    // Notifies when the text changes. Cut to the character limit.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    bool isFocused() const { return *focused_; }
    // Byte offset of the caret in the text, on a character boundary.
    size_t caret() const { return *caret_; }

    // Editing; the event system calls these for the focused field.
    void insert(std::string_view utf8);
    void key(EditKey k);

    void select() override;
    void deselect() override;

private:
    void endEdit();
    void replace(std::string next, size_t caret);

    std::string text_;
    Transient<size_t> caret_;
    Transient<bool> focused_;
};

}  // namespace bf::ui
