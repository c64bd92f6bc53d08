/*
 * Edits one line of UTF-8 text with a caret held as a byte offset. Steps and deletions go by whole
 * characters, since stopping inside one would split it. Each change passes through replace, which
 * keeps the caret within the text; the callers then notify, except setTextWithoutNotify.
 */
#include "engine/ui/input_field.h"

namespace bf::ui {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx: in C3 A9, only A9 matches, so the
// pair counts as one character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t previousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(s[i])) --i;
    return i;
}

size_t nextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continuation(s[i])) ++i;
    return i;
}

size_t characters(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// Keeps at most `limit` characters (0 keeps all).
std::string cut(std::string s, size_t limit) {
    if (limit == 0) return s;
    size_t n = 0;
    // With limit 2, "abc" passes i = 0 and 1, then stops at i = 2 and returns "ab".
    for (size_t i = 0; i < s.size(); i = nextBoundary(s, i))
        if (n++ == limit) return s.substr(0, i);
    return s;
}

// Drops control characters: the field holds one line.
std::string printable(std::string_view in) {
    std::string out;
    // Bytes from 0x80 up pass, so multi-byte characters stay whole.
    for (char c : in)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

}  // namespace

void InputField::setText(std::string text) {
    text = cut(std::move(text), characterLimit);
    if (text == text_) return;
    // npos is past any text, so replace puts the caret at the end.
    replace(std::move(text), std::string::npos);
    onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
    replace(cut(std::move(text), characterLimit), std::string::npos);
}

void InputField::replace(std::string next, size_t caret) {
    text_ = std::move(next);
    *caret_ = caret > text_.size() ? text_.size() : caret;
}

void InputField::insert(std::string_view utf8) {
    if (!isInteractable()) return;
    std::string add = printable(utf8);
    if (characterLimit > 0) {
        size_t used = characters(text_);
        // A full field needs its own case, because cut takes a limit of 0 as no limit.
        add = used >= characterLimit ? std::string() : cut(std::move(add), characterLimit - used);
    }
    if (add.empty()) return;
    size_t at = std::min(*caret_, text_.size());
    std::string next = text_;
    next.insert(at, add);
    replace(std::move(next), at + add.size());
    onValueChanged.invoke(text_);
}

void InputField::key(EditKey k) {
    size_t at = std::min(*caret_, text_.size());
    switch (k) {
        case EditKey::Backspace:
            if (at > 0 && isInteractable()) {
                size_t from = previousBoundary(text_, at);
                std::string next = text_;
                next.erase(from, at - from);
                // The caret moves back to where the removed character began; Delete leaves it in
                // place.
                replace(std::move(next), from);
                onValueChanged.invoke(text_);
            }
            break;
        case EditKey::Delete:
            if (at < text_.size() && isInteractable()) {
                std::string next = text_;
                next.erase(at, nextBoundary(text_, at) - at);
                replace(std::move(next), at);
                onValueChanged.invoke(text_);
            }
            break;
        // Caret moves work in a non-interactable field too and do not notify.
        case EditKey::Left: *caret_ = previousBoundary(text_, at); break;
        case EditKey::Right: *caret_ = nextBoundary(text_, at); break;
        case EditKey::Home: *caret_ = 0; break;
        case EditKey::End: *caret_ = text_.size(); break;
        case EditKey::Enter: endEdit(); break;
    }
}

void InputField::select() {
    *focused_ = true;
    *caret_ = text_.size();
}

void InputField::deselect() { endEdit(); }

void InputField::endEdit() {
    // Ends an edit once: after Enter, the later deselect finds the flag cleared and stays silent.
    if (!*focused_) return;
    *focused_ = false;
    onEndEdit.invoke(text_);
}

}  // namespace bf::ui
