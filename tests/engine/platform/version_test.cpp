/*
 * Checks that the short version parses as one number, while the full one, which adds a dot and
 * more, does not.
 */
#include "engine/platform/version.h"

#include <gtest/gtest.h>

#include "engine/platform/culture.h"

using namespace bf::platform;

TEST(Version, ShortVersionIsOneNumberThatPrefixesTheFullOne) {
    const std::string shortVersion(appVersion());
    EXPECT_TRUE(std::string(fullVersion()).starts_with(shortVersion + "."));
    EXPECT_TRUE(parseFloat(shortVersion, invariantCulture()).has_value()) << shortVersion;
    EXPECT_FALSE(parseFloat(fullVersion(), invariantCulture()).has_value());
}
