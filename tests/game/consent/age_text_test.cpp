/*
 * Runs parseWholeNumber over a table of texts and compares the optional 32-bit result, where {}
 * means the text is refused.
 */
#include "game/consent/age_text.h"

#include <gtest/gtest.h>

using namespace bf;

TEST(AgeText, DecimalWholeNumbersWithSpaceAroundAndOneSign) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // 2147483648 is one past the largest value and must be refused, not wrapped, while -2147483648
    // still fits. The last literal is split because a hex escape takes in every hex digit that
    // follows, so the 5 would join it.
    for (Case c : {Case{"25", 25},
                   Case{"007", 7},
                   Case{"+5", 5},
                   Case{"-5", -5},
                   Case{" 42 ", 42},
                   Case{"\t9\n", 9},
                   Case{"2147483647", 2147483647},
                   Case{"-2147483648", INT32_MIN},
                   Case{"2147483648", {}},
                   Case{"99999999999999999999", {}},
                   Case{"", {}},
                   Case{"   ", {}},
                   Case{"+", {}},
                   Case{"+-5", {}},
                   Case{"--5", {}},
                   Case{"4.5", {}},
                   Case{"4 5", {}},
                   Case{"abc", {}},
                   Case{"12a", {}},
                   Case{"0x1A", {}},
                   Case{"\xe2\x88\x92"
                        "5",
                        {}}}) {
        EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    }
}
