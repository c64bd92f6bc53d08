#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests_support/process.h"

using bf::test::run;

TEST(Cli, HeadlessRunPrintsTheSummaryLast) {
    auto r = run(std::string(BRICKFALL_EXE) + " --headless --frames 30");
    EXPECT_EQ(r.exitCode, 0);
    std::string last = bf::test::lastLine(r.out);
    EXPECT_EQ(last.rfind("{\"frames\":30,\"game_seconds\":0.5", 0), 0u) << last;
    EXPECT_NE(last.find("\"objects\":"), std::string::npos);
}

TEST(Cli, SecondsOfGameTime) {
    auto r = run(std::string(BRICKFALL_EXE) + " --headless --seconds 1");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(bf::test::lastLine(r.out).find("\"frames\":60,"), std::string::npos) << r.out;
}

TEST(Cli, VersionHelpAndBadOptions) {
    EXPECT_EQ(run(std::string(BRICKFALL_EXE) + " --version").out, "brickfall " BRICKFALL_VERSION "\n");
    EXPECT_EQ(run(std::string(BRICKFALL_EXE) + " --help").exitCode, 0);
    auto bad = run(std::string(BRICKFALL_EXE) + " --frames x 2>&1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "brickfall: bad value 'x' for --frames: expected a whole number of at least 0\n");
}
