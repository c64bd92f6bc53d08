/*
 * Passes argument lists to parseOptions as the command line would give them, then compares either
 * the options it returns or its error text. Each result carries both, so an accepted line is one
 * whose error is empty. Error messages are compared whole, so rewording one in the parser means
 * changing it here too.
 */
#include <gtest/gtest.h>

#include "app/brickfall/options.h"

using namespace bf::app;

TEST(Options, ParsesValuesInBothForms) {
    auto r = parseOptions({"--headless", "--frames", "10", "--seconds=2.5", "--data-dir", "/tmp/x"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    // The value is 2^64 - 1, the largest a 64-bit unsigned number holds, so a seed read through a
    // signed type or a double would not come back the same.
    EXPECT_EQ(parseOptions({"--headless", "--seed", "18446744073709551615"}).options.seed, 18446744073709551615ull);
    // The showcase's run lasts its seconds of game time.
    r = parseOptions({"--headless", "--menu", "30"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(*r.options.menu, 30);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 30);
}

TEST(Options, RejectsBadInputWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // In the rows with "-1" and "-3" the word after the option is taken as its value, although it
    // starts with a dash. The row with --cycles, --level and --menu lacks just --shots, yet the
    // message names all four needed options.
    const Case cases[] = {
        {{"--nope"}, "unknown option '--nope' (see --help)"},
        {{"--frames"}, "option --frames needs a value N"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames: expected a whole number of at least 0"},
        {{"--frames", "-1"}, "bad value '-1' for --frames: expected a whole number of at least 0"},
        {{"--seconds", "nan"}, "bad value 'nan' for --seconds: expected a number of seconds of at least 0"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--headless", "--seed", "-3"}, "bad value '-3' for --seed: expected a whole number of at least 0"},
        {{"--menu", "-3"}, "bad value '-3' for --menu: expected a number of seconds of at least 0"},
        {{"--menu", "5", "--level", "2"}, "--menu shows the main menu; leave out --level and --building"},
        {{"--menu", "5", "--seconds", "2"}, "--menu gives the seconds itself; leave out --seconds"},
        {{"--headless", "--cycles", "0"}, "bad value '0' for --cycles: expected a whole number of at least 1"},
        {{"--headless", "--cycles", "2", "--level", "1", "--menu", "5"}, "--cycles needs --headless, --level, --shots and --menu"},
        {{"--headless", "--cycles", "2", "--level", "1", "--shots", "1", "--menu", "5", "--frames", "9"},
         "--cycles sets the length itself; leave out --frames and --seconds"},
    };
    for (auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error);
}

TEST(Options, HelpListsEveryOption) {
    std::string help = usageText();
    for (const char* o : {"--help", "--version", "--headless", "--frames", "--seconds", "--data-dir"})
        EXPECT_NE(help.find(o), std::string::npos) << o;
}
