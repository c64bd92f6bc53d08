/*
 * Converts between floats and text using separators passed in as strings. Parsing rewrites the
 * input into the plain form from_chars accepts; formatting takes bare digits and an exponent from
 * snprintf and places the separators itself. The culture in use is a pinned value if there is one,
 * otherwise a cached reading of the environment.
 */
#include "engine/platform/culture.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bf::platform {
namespace {

std::optional<NumberCulture>& pinnedCulture() {
    static std::optional<NumberCulture> culture;
    return culture;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool consume(std::string_view& s, std::string_view token) {
    // An empty token must not match: starts_with accepts it, and in a culture without a group
    // separator parseFloat's loop would then spin without consuming anything.
    if (token.empty() || !s.starts_with(token)) return false;
    s.remove_prefix(token.size());
    return true;
}

}  // namespace

NumberCulture invariantCulture() { return {".", ","}; }

NumberCulture cultureFromEnvironment() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (loc == locale_t(0)) return invariantCulture();
    NumberCulture c;
    // Both texts are copied into strings before freelocale, which may invalidate the pointers
    // nl_langinfo_l returned.
    c.decimalSeparator = nl_langinfo_l(RADIXCHAR, loc);
    c.groupSeparator = nl_langinfo_l(THOUSEP, loc);
    freelocale(loc);
    if (c.decimalSeparator.empty()) c.decimalSeparator = ".";
    return c;
}

NumberCulture currentCulture() {
    if (pinnedCulture()) return *pinnedCulture();
    static const NumberCulture fromEnvironment = cultureFromEnvironment();
    return fromEnvironment;
}

void setCurrentCulture(std::optional<NumberCulture> culture) {
    pinnedCulture() = std::move(culture);
}

std::optional<float> parseFloat(std::string_view s, const NumberCulture& culture) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);

    // Rebuilt in the form from_chars reads, which ignores the locale.
    std::string plain;
    if (consume(s, "-"))
        plain += '-';
    else
        consume(s, "+");

    bool digits = false, fraction = false;
    // Group sizes are not checked, so "1,2,3" reads as 123 with the invariant culture. The decimal
    // separator is tried first and wins if both separators are the same.
    for (;;) {
        if (!s.empty() && isDigit(s.front())) {
            plain += s.front();
            s.remove_prefix(1);
            digits = true;
        } else if (!fraction && consume(s, culture.decimalSeparator)) {
            plain += '.';
            fraction = true;
        } else if (digits && !fraction && consume(s, culture.groupSeparator)) {
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;

    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        std::string_view e = s.substr(1);
        std::string exponent = "e";
        if (consume(e, "-"))
            exponent += '-';
        else
            consume(e, "+");
        // The exponent is taken only if a digit follows; for "1e" the letter stays in s and the
        // check below rejects the text.
        if (!e.empty() && isDigit(e.front())) {
            while (!e.empty() && isDigit(e.front())) {
                exponent += e.front();
                e.remove_prefix(1);
            }
            plain += exponent;
            s = e;
        }
    }
    if (!s.empty()) return std::nullopt;

    float value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports a value outside float's range as an error, so "1e50" gives nullopt, not
    // infinity.
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string formatGeneral(double value, int significantDigits, const NumberCulture& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    // d.ddddde±x, correctly rounded to the wanted digits.
    char buf[64];
    // One digit stands before the point, hence the minus one. Rounding happens here, before the
    // exponent is read: 9999999.6 at 7 digits becomes 1.000000e+07 and so prints as "1E+07".
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, std::fabs(value));
    std::string_view text(buf);
    size_t ePos = text.find('e');
    int exponent = std::atoi(buf + ePos + 1);
    std::string digits;
    // Keeping digits only also discards whatever radix character the C locale made snprintf write.
    for (char c : text.substr(0, ePos))
        if (isDigit(c)) digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= significantDigits) {
        out += digits[0];
        if (digits.size() > 1) out += culture.decimalSeparator + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    if (exponent < 0) {
        // For 0.00123 the exponent is -3, so two zeros go between the separator and "123".
        out += "0" + culture.decimalSeparator + std::string(size_t(-exponent - 1), '0') + digits;
        return out;
    }
    size_t whole = size_t(exponent) + 1;
    // Puts back zeros stripped above: 1200 has digits "12" and four whole places. With 1234.5,
    // "12345" is split after the fourth digit instead.
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + culture.decimalSeparator + digits.substr(whole);
}

std::string formatFloat(float value, const NumberCulture& culture) {
    return formatGeneral(value, 7, culture);
}

}  // namespace bf::platform
