/*
 * Checks that an event passed to send() reaches the sink in place at that moment, and that the
 * file sink turns events into lines of JSON. The sink is shared by the whole process: setSink puts
 * in a new one and hands back the old. Tests that call it therefore keep the old sink and put it
 * back at the end, while a Recorder does the same through its scope. The file tests write to a
 * temporary directory, restore the sink, and only then read the result back.
 */
#include "engine/analytics/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/analytics/file_sink.h"
#include "engine/analytics/recorder.h"
#include "engine/core/log.h"
#include "tests_support/temp_dir.h"

using namespace bf::analytics;

namespace {

// A line that is not complete JSON makes parse throw, which fails the test, so half-written lines
// cannot pass unseen. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Analytics, EventsWithoutASinkAreDropped) {
    // An empty sink is a valid state. There is nothing to compare here: the test passes if sending
    // does no harm.
    Sink old = setSink({});
    send("dropped");
    send(Event{"dropped_too", {{"n", 1LL}}});
    setSink(std::move(old));
}

TEST(Analytics, RecordersNestAndRestoreThePreviousSink) {
    Recorder outer;
    {
        Recorder inner;
        send(Event{"lvl_statistic", {{"lvlIndex", 3LL}}});
        ASSERT_EQ(inner.events().size(), 1u);
        EXPECT_EQ(inner.events()[0], (Event{"lvl_statistic", {{"lvlIndex", 3LL}}}));
    }
    send("buy_rocket");
    send("buy_rocket");
    EXPECT_EQ(outer.count("buy_rocket"), 2u);
    // The inner recorder took its event for itself; nothing is passed on to the outer one.
    EXPECT_EQ(outer.count("lvl_statistic"), 0u);
}

TEST(FileSink, AppendsOneJsonLinePerEventAndCreatesTheDirectory) {
    bf::test::TempDir dir;
    // The test does not create the "data" directory, so the sink has to.
    const auto file = dir / "data" / kEventsFileName;
    Sink old = setSink(fileSink(file));
    send("data_second_catch");
    send(Event{"user_age",
               {{"age", 16LL}, {"ratio", 0.5}, {"ok", true}, {"who", std::string("\"x\"")}}});
    setSink(fileSink(file));  // a new backend on the same file keeps what is there
    send("shot_sphere");
    setSink(std::move(old));

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "data_second_catch");
    // An event without parameters has no such key at all, rather than an empty object.
    EXPECT_FALSE(lines[0].contains("parameters"));
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[1]["event"], "user_age");
    EXPECT_EQ(lines[1]["parameters"],
              nlohmann::json({{"age", 16}, {"ratio", 0.5}, {"ok", true}, {"who", "\"x\""}}));
    EXPECT_EQ(lines[2]["event"], "shot_sphere");
}

TEST(FileSink, PastItsLimitTheFileStartsAgainKeepingOneOlder) {
    bf::test::TempDir dir;
    const auto file = dir / kEventsFileName;
    // A limit of 200 bytes is passed several times by twelve events, so generations older than the
    // one kept must be dropped.
    Sink old = setSink(fileSink(file, 200));
    for (int i = 0; i < 12; ++i) send(Event{"shot_sphere", {{"n", static_cast<long long>(i)}}});
    setSink(std::move(old));
    // Each file holds whole lines only, the newest event last, and nothing is lost but the
    // oldest generations.
    const auto current = readLines(file);
    const auto older = readLines(dir / "events.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["parameters"]["n"], 11);
    // No event is lost where one file ends and the next begins: if the older one ends with n = 8,
    // the current one must start with 9.
    EXPECT_EQ(older.back()["parameters"]["n"].get<int>() + 1, current.front()["parameters"]["n"].get<int>());
    // The extra 100 bytes allow for the one line that may carry the file over its limit.
    EXPECT_LE(std::filesystem::file_size(file), 200u + 100u);
    EXPECT_FALSE(std::filesystem::exists(dir / "events.jsonl.2"));
}

TEST(FileSink, AFailedWriteIsLoggedAndTheGameGoesOn) {
    bf::test::TempDir dir;
    // An ordinary file stands where the path needs a directory, so opening fails whatever rights
    // the user has.
    std::ofstream(dir / "plain").put('x');
    bf::log::Capture log;
    Sink old = setSink(fileSink(dir / "plain" / kEventsFileName));
    send("gdpr_yes");
    setSink(std::move(old));
    EXPECT_TRUE(log.contains("cannot append"));
}

}  // namespace
