#pragma once
// Number texts in the player's culture: the separators come from the locale.
#include <optional>
#include <string>
#include <string_view>

namespace bf::platform {

struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    bool operator==(const NumberCulture&) const = default;
};

// "." and ",", whatever the locale says.
NumberCulture invariantCulture();
// LC_NUMERIC of the environment (LC_ALL, LC_NUMERIC, LANG); invariant if that locale is missing.
NumberCulture cultureFromEnvironment();

// The culture set last, else the environment's (read once).
NumberCulture currentCulture();
// Tests pin the culture; nullopt goes back to the environment's.
void setCurrentCulture(std::optional<NumberCulture> culture);

// General number parsing: surrounding white space, a leading sign, group separators in the
// integer part, one decimal separator and an exponent are allowed. Nothing else may follow.
std::optional<float> parseFloat(std::string_view text, const NumberCulture& culture);

// General format with at most `significantDigits` digits: trailing zeros dropped, exponent
// form ("1E+20", "1E-05") when the exponent is below -4 or at least `significantDigits`.
std::string formatGeneral(double value, int significantDigits, const NumberCulture& culture);
// A float as the player sees it: 7 significant digits.
std::string formatFloat(float value, const NumberCulture& culture);

}  // namespace bf::platform
