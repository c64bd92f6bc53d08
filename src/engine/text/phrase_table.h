#pragma once
// A language's phrases: key -> text, read from a UTF-8 JSON object such as
// {"Ball": "Ball", "LevelOfMax": "Level {CurrentLvl} of {MaxLvl}"}.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bf::text {

using StringMap = std::map<std::string, std::string, std::less<>>;

struct PhraseTable {
    StringMap phrases;
};

struct PhraseTableRead {
    PhraseTable table;
    // One line per problem; entries that are fine are kept whatever the others hold.
    std::vector<std::string> errors;
};

PhraseTableRead parsePhraseTable(std::string_view json, std::string_view source);
PhraseTableRead readPhraseTable(const std::filesystem::path& file);

// `{Name}` in a phrase stands for the token Name (letters, digits, underscore).
// A token without a value is left as written and its name added to `missing`.
std::string substituteTokens(std::string_view phrase, const StringMap& tokens,
                             std::vector<std::string>* missing = nullptr);

}  // namespace bf::text
