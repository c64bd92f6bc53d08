#include "engine/text/phrase_table.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bf::text {

PhraseTableRead parsePhraseTable(std::string_view text, std::string_view source) {
    PhraseTableRead r;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.errors.push_back(std::string(source) + ": not valid UTF-8 JSON");
        return r;
    }
    if (!doc.is_object()) {
        r.errors.push_back(std::string(source) + ": expected an object of phrases");
        return r;
    }
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            r.errors.push_back(std::string(source) + ": phrase \"" + key + "\" is not a string");
            continue;
        }
        r.table.phrases[key] = value.get<std::string>();
    }
    return r;
}

PhraseTableRead readPhraseTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, {file.string() + ": cannot be read"}};
    std::stringstream ss;
    ss << in.rdbuf();
    return parsePhraseTable(ss.str(), file.string());
}

std::string substituteTokens(std::string_view phrase, const StringMap& tokens,
                             std::vector<std::string>* missing) {
    std::string out;
    out.reserve(phrase.size());
    size_t i = 0;
    while (i < phrase.size()) {
        size_t open = phrase.find('{', i);
        if (open == std::string_view::npos) break;
        size_t end = open + 1;
        while (end < phrase.size() &&
               (std::isalnum(static_cast<unsigned char>(phrase[end])) || phrase[end] == '_'))
            ++end;
        if (end == open + 1 || end >= phrase.size() || phrase[end] != '}') {
            out.append(phrase.substr(i, open + 1 - i));  // a lone brace is just a brace
            i = open + 1;
            continue;
        }
        std::string_view name = phrase.substr(open + 1, end - open - 1);
        out.append(phrase.substr(i, open - i));
        if (auto it = tokens.find(name); it != tokens.end()) {
            out.append(it->second);
        } else {
            if (missing) missing->emplace_back(name);
            out.append(phrase.substr(open, end + 1 - open));
        }
        i = end + 1;
    }
    out.append(phrase.substr(i));
    return out;
}

}  // namespace bf::text
