#pragma once
// Shows the phrase `key` in the Text on its object (or as the placeholder of
// an input field there), whenever it is enabled and at every refresh.
#include <string>

#include "engine/core/component.h"

namespace bf::text {

class Localization;

class TranslatedText : public Behaviour<TranslatedText> {
public:
    TranslatedText() = default;
    explicit TranslatedText(std::string phraseKey) : key(std::move(phraseKey)) {}

    std::string key;

    void refresh();
    void onEnable() override;
    void onDisable() override;

private:
    Localization* localization() const;
};

}  // namespace bf::text
