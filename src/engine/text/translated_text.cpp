#include "engine/text/translated_text.h"

#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/graphics.h"
#include "engine/ui/input_field.h"

namespace bf::text {

Localization* TranslatedText::localization() const {
    Scene* s = scene();
    return s ? s->service<Localization>() : nullptr;
}

void TranslatedText::refresh() {
    Localization* l = localization();
    if (!l) return;
    if (auto* t = gameObject().get<ui::Text>())
        t->text = l->translate(key);
    else if (auto* f = gameObject().get<ui::InputField>())
        f->placeholder = l->translate(key);
}

void TranslatedText::onEnable() {
    if (Localization* l = localization()) {
        l->attach(*this);
        refresh();
    }
}

void TranslatedText::onDisable() {
    if (Localization* l = localization()) l->detach(*this);
}

}  // namespace bf::text
