/*
 * Pins the exact text floatText and stringText produce, using tables of inputs and expected
 * results.
 */
#include "game/state/json_write.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bf::jsonwrite;

namespace {

// Seven significant digits are kept, so 16777215 lies halfway between 16777210 and 16777220 and
// goes to the even seventh digit, 2. Small values switch to an exponent between 0.0001 and
// 0.00001. The largest floats keep fifteen digits, and values JSON has no number for become quoted
// strings.
TEST(FloatText, RoundsToSevenDigitsAndKeepsAFraction) {
    const std::pair<float, const char*> cases[] = {
        {5000.0f, "5000.0"},
        {0.2f, "0.2"},
        {0.15f, "0.15"},
        {0.12f, "0.12"},
        {3.0f, "3.0"},
        {0.0f, "0.0"},
        {-0.0f, "0.0"},
        {-1.5f, "-1.5"},
        {40.0f, "40.0"},
        {1.4f, "1.4"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {2.5e-12f, "2.5E-12"},
        {123456789.0f, "123456800.0"},
        {16777215.0f, "16777220.0"},  // a tie at the seventh digit goes to even
        {1e15f, "1E+15"},
        {1e20f, "1E+20"},
        {-3.25e30f, "-3.25E+30"},
        {std::numeric_limits<float>::max(), "3.40282346638529E+38"},
        {std::numeric_limits<float>::lowest(), "-3.40282346638529E+38"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(floatText(value), expected) << expected;
}

TEST(StringText, EscapesExactlyTheFixedSet) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL, which a plain literal would lose. Characters above U+FFFF become
    // two escapes: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten
    // de00.
    const std::pair<std::string, std::string> cases[] = {
        {"Sphere", R"("Sphere")"},
        {"", R"("")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\0"s, R"("\0")"},
        {"\a\b\t\n\f\r", R"("\a\b\t\n\f\r")"},
        {"\x01\x0b\x1f\x7f", "\"\x01\x0b\x1f\x7f\""},  // other control characters stay raw
        {"\u00e9", R"("\u00e9")"},
        {"\u0416\u0430\u0440", R"("\u0416\u0430\u0440")"},
        {"\u20ac", R"("\u20ac")"},
        {"\U0001F600", R"("\ud83d\ude00")"},
        {"\xff", R"("\ufffd")"},  // a byte that is not UTF-8
        {"\xc3", R"("\ufffd")"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(stringText(text), expected) << expected;
}

}  // namespace
