/*
 * Produces the JSON text of single values, floats through a rounded double and strings through
 * their code points, in spellings that differ in places from standard JSON and that the reader in
 * json_read.cpp accepts.
 */
#include "game/state/json_write.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/platform/culture.h"
#include "game/state/utf8.h"

namespace bf::jsonwrite {
namespace {

double roundToSevenDigits(float value) {
    char buf[32];
    // One digit before the point and six after it make seven. 0.15f is really 0.1500000059...,
    // prints as 1.500000e-01 and comes back as the double 0.15, so the float's noise digits never
    // reach the file.
    std::snprintf(buf, sizeof buf, "%.6e", double(value));
    double rounded = 0;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), rounded);
    return rounded;
}

}  // namespace

void appendUnitEscape(std::string& out, unsigned unit) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit);
    out += buf;
}

std::string floatText(float value) {
    constexpr float kLowest = std::numeric_limits<float>::lowest();
    constexpr float kHighest = std::numeric_limits<float>::max();
    // Not numbers in JSON: written as the texts the reader takes back.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";

    const bool extreme = value == kLowest || value == kHighest;
    double number = extreme ? double(value) : roundToSevenDigits(value);
    std::string text = platform::formatGeneral(number, 15, platform::invariantCulture());
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string stringText(std::string_view utf8Text) {
    std::string out = "\"";
    for (char32_t cp : utf8::decode(utf8Text)) {
        switch (cp) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case 0:
                out += "\\0";
                break;
            case 7:
                out += "\\a";
                break;
            case 8:
                out += "\\b";
                break;
            case 9:
                out += "\\t";
                break;
            case 10:
                out += "\\n";
                break;
            case 12:
                out += "\\f";
                break;
            case 13:
                out += "\\r";
                break;
            default:
                // Control characters without a case above, such as 0x1F, go out raw here; the
                // reader escapes them before parsing.
                if (cp < 0x80) {
                    out += char(cp);
                } else if (cp < 0x10000) {
                    appendUnitEscape(out, unsigned(cp));
                } else {
                    appendUnitEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
                    appendUnitEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
                }
        }
    }
    return out + "\"";
}

}  // namespace bf::jsonwrite
