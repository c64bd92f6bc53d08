// The privacy-policy page is opened by a stand-in xdg-open on PATH that
// writes down the arguments it was given.
#include "engine/platform/web_address.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests_support/fake_opener.h"

using namespace bf;
using namespace bf::platform;

using test::FakeOpener;

TEST(WebAddress, ThePrivacyPolicyIsAWebAddress) {
    EXPECT_TRUE(privacyPolicyAddress().starts_with("https://") ||
                privacyPolicyAddress().starts_with("http://"));
}

// ${IFS} stands in for a space, since an address with a real space is refused before anything
// starts. A shell would expand it and run touch, leaving a file called pwned in the working
// directory or beside the opener.
TEST(WebAddress, TheAddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    FakeOpener opener;
    const std::string address =
        "https://example.org/p?a=1&b=2;touch${IFS}pwned|$(touch${IFS}pwned)`touch${IFS}pwned`";
    ASSERT_TRUE(openAddress(address));
    EXPECT_EQ(opener.args(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(opener.dir / "pwned"));
}

TEST(WebAddress, OnlyWebAddressesAreOpened) {
    FakeOpener opener;
    log::Capture logged;
    for (const char* a :
         {"file:///etc/passwd", "/etc/passwd", "--help", "https://a b", "", "javascript:alert(1)"})
        EXPECT_FALSE(openAddress(a)) << a;
    // One message for each of the six addresses.
    EXPECT_EQ(logged.count("not a web address"), 6u);
    // An opener started by mistake runs in its own process, so it gets time to write its file
    // before the absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(opener.out));
}

TEST(WebAddress, AMissingOrFailingOpenerIsLoggedNotFatal) {
    log::Capture logged;
    {
        // With an empty directory as the whole PATH, no xdg-open can be found and the start itself
        // fails.
        test::TempDir empty;
        test::ScopedEnv path("PATH", empty.path().c_str());
        EXPECT_FALSE(openAddress("https://example.org/"));
        EXPECT_TRUE(logged.contains("cannot start xdg-open"));
    }
    FakeOpener failing(3);
    // This succeeds although the opener will exit with 3: the result tells only that it started.
    ASSERT_TRUE(openAddress("https://example.org/"));
    failing.args();
    // The opener must have exited before the next call, or there is no status to collect.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    openAddress("not an address");  // the next call collects the finished opener
    EXPECT_TRUE(logged.contains("exit status 3"));
}
