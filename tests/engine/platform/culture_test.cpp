/*
 * Checks how numbers are read and written under different separators, and how those separators are
 * chosen. Tables of cases run through parseFloat and formatGeneral with the culture passed in, so
 * they don't depend on the machine's locale. The remaining tests work on process-wide state, the
 * pinned culture and the locale variables, and have to leave it as they found it.
 */
#include "engine/platform/culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests_support/env_var.h"
#include "tests_support/temp_dir.h"

using namespace bf::platform;

// glibc's newlocale keeps the LOCPATH list it splits; not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

// The first field is the decimal separator, the second the group separator; an empty second field
// means that digits can't be grouped.
const NumberCulture kInvariant = invariantCulture();
const NumberCulture kDecimalComma{",", "."};
const NumberCulture kNoGroups{".", ""};

// An expected nullopt marks text that must be refused as a whole, not read up to the first bad
// character.
struct ParseCase {
    NumberCulture culture;
    const char* text;
    std::optional<float> expected;
};

// Range counts as well as syntax: "1e99" is well formed but exceeds the largest float, about
// 3.4e38, so it gives no value.
TEST(ParseFloat, FollowsTheCultureSeparators) {
    const ParseCase cases[] = {
        {kInvariant, "1.5", 1.5f},
        {kInvariant, "1.0", 1.0f},
        {kInvariant, "2", 2.0f},
        {kInvariant, "  1.4\t", 1.4f},
        {kInvariant, "-0.25", -0.25f},
        {kInvariant, "+3", 3.0f},
        {kInvariant, "1,000.5", 1000.5f},
        {kInvariant, "1,0,0", 100.0f},  // group separators are not checked for position
        {kInvariant, "2.5e3", 2500.0f},
        {kInvariant, "1E-2", 0.01f},
        {kInvariant, "5.", 5.0f},
        {kInvariant, ".5", 0.5f},
        {kInvariant, "1.2.3", std::nullopt},
        {kInvariant, "1.0.0", std::nullopt},
        {kInvariant, "", std::nullopt},
        {kInvariant, " ", std::nullopt},
        {kInvariant, ".", std::nullopt},
        {kInvariant, "-", std::nullopt},
        {kInvariant, ",5", std::nullopt},  // a group separator needs a digit before it
        {kInvariant, "1.5,0", std::nullopt},
        {kInvariant, "1e", std::nullopt},
        {kInvariant, "1.0-beta", std::nullopt},
        {kInvariant, "1 5", std::nullopt},
        {kInvariant, "0x10", std::nullopt},
        {kInvariant, "1e99", std::nullopt},
        {kDecimalComma, "1,5", 1.5f},
        {kDecimalComma, "1.5", 15.0f},  // "." groups digits under a decimal comma
        {kDecimalComma, "1.2.3", 123.0f},
        {kDecimalComma, "1,2,3", std::nullopt},
        {kNoGroups, "1,000", std::nullopt},
        {kNoGroups, "1.25", 1.25f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseFloat(c.text, c.culture), c.expected)
            << "'" << c.text << "' under '" << c.culture.decimalSeparator << "'";
    }
}

struct FormatCase {
    double value;
    int digits;
    NumberCulture culture;
    const char* expected;
};

TEST(FormatGeneral, DropsZerosAndSwitchesToExponentForm) {
    const FormatCase cases[] = {
        {5000.0f, 7, kInvariant, "5000"},
        {0.2f, 7, kInvariant, "0.2"},
        {0.15f, 7, kInvariant, "0.15"},
        {0.15f, 15, kInvariant, "0.150000005960464"},
        {0.2f, 7, kDecimalComma, "0,2"},
        {-2.5f, 7, kInvariant, "-2.5"},
        {0.0, 7, kInvariant, "0"},
        {-0.0, 7, kInvariant, "0"},
        {1234567.0f, 7, kInvariant, "1234567"},
        {12345678.0f, 7, kInvariant, "1.234568E+07"},
        {0.0001, 7, kInvariant, "0.0001"},
        {0.00001, 7, kInvariant, "1E-05"},
        {1.5e-7, 15, kDecimalComma, "1,5E-07"},
        {1e20, 15, kInvariant, "1E+20"},
        {123456789012345.0, 15, kInvariant, "123456789012345"},
        {1e15, 15, kInvariant, "1E+15"},
        {3.4e38, 15, kInvariant, "3.4E+38"},
        {1e-300, 15, kInvariant, "1E-300"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value, c.digits, c.culture), c.expected) << c.value;
    EXPECT_EQ(formatFloat(0.12f, kInvariant), "0.12");
}

TEST(CurrentCulture, IsPinnedByTestsAndReleased) {
    setCurrentCulture(kDecimalComma);
    EXPECT_EQ(currentCulture(), kDecimalComma);
    // Passing nullopt removes the pin, which also keeps the decimal comma from reaching later
    // tests.
    setCurrentCulture(std::nullopt);
    EXPECT_EQ(currentCulture(), cultureFromEnvironment());
}

TEST(CultureFromEnvironment, ReadsTheNumericLocale) {
    {
        // LC_ALL outranks LC_NUMERIC, so this decides the result whatever else is set. The block
        // ends the override before the next case.
        bf::test::ScopedEnv all("LC_ALL", "C");
        EXPECT_EQ(cultureFromEnvironment(), kNoGroups);
    }
    {
        bf::test::ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
        // A locale that can't be loaded gives the invariant culture, which groups with commas, and
        // not the ungrouped C one.
        EXPECT_EQ(cultureFromEnvironment(), kInvariant);
    }
    // A German locale compiled for this test: decimal comma, "." between groups.
    bf::test::TempDir dir;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE here";
    // LOCPATH points glibc at the freshly built locale. These overrides are declared after the
    // directory, so they end before it does.
    bf::test::ScopedEnv path("LOCPATH", dir.path().c_str());
    // A value in LC_ALL would hide the LC_NUMERIC set next.
    bf::test::ScopedEnv all("LC_ALL", nullptr);
    bf::test::ScopedEnv numeric("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(cultureFromEnvironment(), kDecimalComma);
}

}  // namespace
