/*
 * Reads save file text in two passes: the first decodes it to code points and respells it as
 * standard JSON, the second hands that to the nlohmann parser, whose exceptions end here as an
 * empty result and a message.
 */
#include "game/state/json_read.h"

#include "game/state/json_write.h"
#include "game/state/utf8.h"

namespace bf::jsonread {
namespace {

// Rewrites what the standard parser refuses into standard JSON with the same meaning.
std::string toStandard(std::string_view text) {
    const std::u32string cps = utf8::decode(text);
    std::string out;
    out.reserve(text.size() + 16);
    bool inString = false;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (!inString) {
            if (c == U'"') inString = true;
            utf8::append(out, c);
        } else if (c == U'"') {
            inString = false;
            out += '"';
        } else if (c == U'\\' && i + 1 < cps.size()) {
            // Takes the character after the backslash in the same step, so an escaped quote does
            // not close the string and the second half of a double backslash does not open a new
            // escape.
            const char32_t next = cps[++i];
            if (next == U'a')
                jsonwrite::appendUnitEscape(out, 7);
            else if (next == U'0')
                jsonwrite::appendUnitEscape(out, 0);
            else {
                out += '\\';
                utf8::append(out, next);
            }
        } else if (c < 0x20) {
            jsonwrite::appendUnitEscape(out, unsigned(c));
        } else {
            utf8::append(out, c);
        }
    }
    return out;
}

}  // namespace

std::optional<nlohmann::json> parse(std::string_view text, std::string* error) {
    try {
        return nlohmann::json::parse(toStandard(text));
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace bf::jsonread
