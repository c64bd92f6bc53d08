#pragma once
// The save file's JSON value texts. Old files were written this way, so every rule is fixed.
#include <string>
#include <string_view>

namespace bf::jsonwrite {

// Rounded to 7 significant digits, then general format with up to 15 digits, "." and "E";
// ".0" is appended to a text without ".", "e" or "E": 5000 -> 5000.0, 0.15f -> 0.15.
std::string floatText(float value);
// Quoted; \" \\ \0 \a \b \t \n \f \r, \uXXXX (lower case) for every UTF-16 unit from 0x80,
// every other character unchanged.
std::string stringText(std::string_view utf8Text);
// Appends \uXXXX for one UTF-16 unit.
void appendUnitEscape(std::string& out, unsigned unit);

}  // namespace bf::jsonwrite
