#include "engine/text/localization.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/text/settings_file.h"
#include "engine/text/translated_text.h"

namespace bf::text {

namespace {
constexpr std::string_view kLanguageKey = "language";
}

std::string languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string_view s(v);
        return s.substr(0, 2) == "ru" ? std::string(kRussian) : std::string(kEnglish);
    }
    return std::string(kEnglish);
}

Localization::Localization(const LocalizationSetup& setup) : settingsFile_(setup.settingsFile) {
    for (auto& lf : kLanguageFiles) {
        PhraseTableRead r = readPhraseTable(setup.localeDirectory / lf.file);
        for (auto& e : r.errors) log::error("text: " + e);
        addLanguage(std::string(lf.language), std::move(r.table));
    }
    current_ = table(setup.defaultLanguage) ? setup.defaultLanguage : std::string(kEnglish);
    if (settingsFile_.empty()) return;
    if (auto stored = SettingsFile(settingsFile_).getString(kLanguageKey)) {
        if (table(*stored))
            current_ = *stored;
        else
            log::warning("text: stored language \"" + *stored + "\" is not one of the game's; using " +
                         current_);
    }
}

void Localization::addLanguage(std::string name, PhraseTable t) {
    for (auto& [n, existing] : tables_)
        if (n == name) {
            existing = std::move(t);
            return;
        }
    tables_.emplace_back(std::move(name), std::move(t));
}

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> out;
    for (auto& [n, t] : tables_) out.push_back(n);
    return out;
}

const PhraseTable* Localization::table(std::string_view language) const {
    for (auto& [n, t] : tables_)
        if (n == language) return &t;
    return nullptr;
}

bool Localization::setCurrentLanguage(std::string_view name) {
    if (!table(name)) {
        log::warning("text: no language \"" + std::string(name) + "\"");
        return false;
    }
    if (name == current_) return true;
    current_ = std::string(name);
    if (!settingsFile_.empty()) SettingsFile(settingsFile_).set(kLanguageKey, current_);
    refreshAll();
    return true;
}

void Localization::reportOnce(std::string message) const {
    if (reported_.contains(message)) return;
    log::warning(message);
    reported_.insert(std::move(message));
}

std::string Localization::translate(std::string_view key) const {
    const PhraseTable* t = table(current_);
    if (t)
        if (auto it = t->phrases.find(key); it != t->phrases.end()) return substitute(it->second);
    reportOnce("text: no phrase \"" + std::string(key) + "\" in " + current_);
    return std::string(key);
}

bool Localization::hasPhrase(std::string_view key) const {
    const PhraseTable* t = table(current_);
    return t && t->phrases.find(key) != t->phrases.end();
}

void Localization::setToken(std::string_view name, std::string value) {
    tokens_.insert_or_assign(std::string(name), std::move(value));
}

const std::string* Localization::token(std::string_view name) const {
    auto it = tokens_.find(name);
    return it == tokens_.end() ? nullptr : &it->second;
}

std::string Localization::substitute(std::string_view phrase) const {
    std::vector<std::string> missing;
    std::string out = substituteTokens(phrase, tokens_, &missing);
    for (auto& m : missing) reportOnce("text: token \"" + m + "\" has no value");
    return out;
}

void Localization::refreshAll() {
    // A refresh may enable or disable texts (a listener on a text); walk a copy.
    auto texts = texts_;
    for (TranslatedText* t : texts)
        if (std::find(texts_.begin(), texts_.end(), t) != texts_.end()) t->refresh();
}

void Localization::attach(TranslatedText& t) {
    if (std::find(texts_.begin(), texts_.end(), &t) == texts_.end()) texts_.push_back(&t);
}

void Localization::detach(TranslatedText& t) { std::erase(texts_, &t); }

}  // namespace bf::text
