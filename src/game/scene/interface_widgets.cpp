/*
 * Wraps the engine's text and button builders, attaching a TranslatedText component wherever a
 * phrase is shown.
 */
#include "game/scene/interface_widgets.h"

#include "engine/text/translated_text.h"

namespace bf {

ui::Text& phraseText(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                     float fontSize) {
    // The key itself is the first text, before any translation is applied.
    ui::Text& t = ui::createText(parent, name, rect, key, fontSize);
    t.gameObject().add<text::TranslatedText>(key);
    return t;
}

ui::Button& phraseButton(GameObject& parent, const char* name, const ui::UiRect& rect, const char* key,
                         ui::Icon icon) {
    ui::Button& b = ui::createButton(parent, name, rect, key, icon);
    // The component goes on the label child; a button without one is returned untranslated.
    if (GameObject* label = b.gameObject().findChild("Label")) label->add<text::TranslatedText>(key);
    return b;
}

ui::Button& iconButton(GameObject& parent, const char* name, const ui::UiRect& rect, ui::Icon icon) {
    // The empty label leaves no phrase to translate.
    return ui::createButton(parent, name, rect, "", icon);
}

}  // namespace bf
