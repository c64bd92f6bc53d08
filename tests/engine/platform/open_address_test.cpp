// Web pages open through xdg-open with the address as one argument of its own.
#include "engine/platform/open_address.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests_support/env_var.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

// Waits for a file the opener writes when it is done.
std::string waitFor(const std::filesystem::path& file) {
    // Polls for at most 500 x 10 ms, about five seconds. If the file never appears, the stream
    // fails to open and the result is an empty string, so the caller's comparison fails instead of
    // hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(OpenAddress, TheAddressReachesXdgOpenAsOneArgumentAndNoShellReadsIt) {
    test::TempDir dir;
    // A stand-in for xdg-open that writes down how many arguments it got and the first.
    auto fake = dir / "xdg-open";
    // The script writes to args.tmp and renames it, so waitFor can't see a half-written file. The
    // unnamed stream closes at the end of this statement, before the script is run.
    std::ofstream(fake)
        << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args.tmp\"\n"
           "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // The temporary directory goes first so the fake wins the lookup; the old PATH stays because
    // the script itself needs dirname and mv.
    std::string path = dir.path().string() + ":" + (getenv("PATH") ? getenv("PATH") : "");
    test::ScopedEnv env("PATH", path.c_str());

    // A shell would split this at the space, run touch after the semicolon and expand $(id). The
    // count of 1 and the unchanged text show that none of this happened.
    const std::string address =
        "https://example.org/a b;touch " + (dir / "pwned").string() + "$(id)";
    ASSERT_TRUE(platform::openAddress(address));
    EXPECT_EQ(waitFor(dir / "args"), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(OpenAddress, NothingStartsForAnAddressAnOpenerCouldTakeForAnOption) {
    std::vector<std::string> opened;
    auto previous = platform::setAddressOpener([&](std::string_view a) {
        opened.emplace_back(a);
        return true;
    });
    EXPECT_FALSE(platform::openAddress("--help"));
    EXPECT_FALSE(platform::openAddress(""));
    EXPECT_TRUE(platform::openAddress("https://example.org/"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
    // The opener holds a reference to the local vector, so it must be replaced before the test
    // returns.
    platform::setAddressOpener(previous);
}

TEST(OpenAddress, AProgramThatIsNotThereIsAFailureNotACrash) {
    EXPECT_FALSE(platform::spawnDetached({"brickfall-no-such-program"}));
    // An empty command has no program to start and is reported the same way.
    EXPECT_FALSE(platform::spawnDetached({}));
}
