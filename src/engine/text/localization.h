#pragma once
// The game's phrases in English and Russian, the current language, and the
// tokens that phrases show (a phrase "Level {CurrentLvl} of {MaxLvl}" reads the
// tokens CurrentLvl and MaxLvl). Kept as a scene service; set it before the
// interface is built so every translated text finds it.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/phrase_table.h"

namespace bf::text {

inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kRussian = "Russian";

// The phrase files of the languages, in the locale directory.
struct LanguageFile {
    std::string_view language;
    std::string_view file;
};
inline constexpr LanguageFile kLanguageFiles[] = {{kEnglish, "en.json"}, {kRussian, "ru.json"}};

// "Russian" when the environment's locale (LC_ALL, LC_MESSAGES, LANG) is Russian, else "English".
std::string languageFromEnvironment();

struct LocalizationSetup {
    // Holds en.json and ru.json (the assets directory's locale/).
    std::filesystem::path localeDirectory;
    // settings.json in the data directory; empty keeps the choice for this run only.
    std::filesystem::path settingsFile;
    // The language when none is stored (or the stored one is unknown).
    std::string defaultLanguage = std::string(kEnglish);
};

class TranslatedText;

class Localization {
public:
    // Reads the phrase files of every language and the stored language.
    explicit Localization(const LocalizationSetup& setup);
    // No languages yet; tests add their own tables.
    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    void addLanguage(std::string name, PhraseTable table);
    std::vector<std::string> languages() const;

    const std::string& currentLanguage() const { return current_; }
    // An unknown name changes nothing (false). A change is stored in the settings
    // file and every translated text is refreshed.
    bool setCurrentLanguage(std::string_view name);

    // The phrase in the current language with its tokens filled in. A missing
    // phrase gives back its key and is logged once.
    std::string translate(std::string_view key) const;
    bool hasPhrase(std::string_view key) const;

    // Tokens are shared by all phrases; a new value shows at the next refresh.
    void setToken(std::string_view name, std::string value);
    const std::string* token(std::string_view name) const;
    std::string substitute(std::string_view phrase) const;

    // Every active translated text shows its phrase again.
    void refreshAll();

    // Called by TranslatedText as it is enabled and disabled.
    void attach(TranslatedText& t);
    void detach(TranslatedText& t);

private:
    const PhraseTable* table(std::string_view language) const;
    void reportOnce(std::string message) const;

    std::vector<std::pair<std::string, PhraseTable>> tables_;
    std::string current_ = std::string(kEnglish);
    std::filesystem::path settingsFile_;
    StringMap tokens_;
    std::vector<TranslatedText*> texts_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace bf::text
