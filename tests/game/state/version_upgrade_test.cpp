/*
 * Checks when a newer app version resets stored settings and which values it leaves alone. Each
 * case saves a record with a chosen OldVersion, loads it and hands it to CheckVersionUpgrade with
 * the version text and a number culture. The upgrade runs only if the text parses to a number
 * above the stored one; it then changes the version and three settings, both in the caller's
 * record and in the stored one.
 */
#include "game/state/version_upgrade.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

using namespace bf;

namespace {

using VersionUpgradeTest = test::StateFixture;

// The three settings start away from the upgrade's 300, 10 and 7777, so a reset is visible.
// RocketCount is the value an upgrade must keep.
GameData storedWithVersion(float oldVersion) {
    GameData r;
    r.OldVersion = oldVersion;
    r.RocketLimit = 50;
    r.TestLlv = 3;
    r.testOldToUpdateCount = 1;
    r.RocketCount = 12;
    return r;
}

TEST_F(VersionUpgradeTest, RunsOnlyForAHigherNumericVersion) {
    const platform::NumberCulture invariant = platform::invariantCulture();
    // The first string is the decimal separator and the second the group separator, the reverse of
    // the invariant culture.
    const platform::NumberCulture comma{",", "."};
    struct Case {
        const char* version;
        platform::NumberCulture culture;
        float stored;
        std::optional<float> number;
        bool upgrades;
    };
    // Group separators are dropped, so "1.5" under the comma culture reads as 15 and beats a
    // stored 2.0. "1.2.3" has two decimal points and gives no number, so it does not upgrade even
    // over a stored 0.
    const Case cases[] = {
        {"1.5", invariant, 1.4f, 1.5f, true},
        {"1.5", invariant, 1.5f, 1.5f, false},
        {"1.5", invariant, 2.0f, 1.5f, false},
        {"1.2.3", invariant, 0.0f, std::nullopt, false},
        {"1.2.3", invariant, 1.0f, std::nullopt, false},
        {"1.0", invariant, 0.0f, 1.0f, true},  // the first start records the version
        {"1,5", comma, 1.4f, 1.5f, true},
        {"1.5", comma, 2.0f, 15.0f, true},  // "." groups digits there
        {"1,5", invariant, 1.4f, 15.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " over " + std::to_string(c.stored));
        GameData::Save(storedWithVersion(c.stored));
        auto data = GameData::Load();
        // Kept to tell afterwards whether the call replaced what data holds.
        const auto before = data;

        const VersionUpgrade result = CheckVersionUpgrade(c.version, c.culture, data);
        EXPECT_EQ(result.appVersionNumber, c.number);
        EXPECT_EQ(result.upgraded, c.upgrades);

        GameData expected = storedWithVersion(c.stored);
        if (c.upgrades) {
            expected.OldVersion = *result.appVersionNumber;
            expected.RocketLimit = 300;
            expected.TestLlv = 10;
            expected.testOldToUpdateCount = 7777;
            EXPECT_NE(data, before);  // the controller holds the reloaded record
        } else {
            EXPECT_EQ(data, before);
        }
        EXPECT_EQ(*data, expected);
        // Loading again checks the stored record as well as the one the caller holds.
        EXPECT_EQ(*GameData::Load(), expected);
    }
}

TEST_F(VersionUpgradeTest, SecondStartWithTheSameVersionDoesNothing) {
    GameData::Save(storedWithVersion(1.4f));
    auto data = GameData::Load();
    const auto first = CheckVersionUpgrade("1.5", platform::invariantCulture(), data);
    EXPECT_TRUE(first.upgraded);
    EXPECT_EQ(first.appVersionNumber, 1.5f);

    GameData changed = *GameData::Load();
    changed.RocketLimit = 77;  // would be reset by a second upgrade
    GameData::Save(changed);
    // Loads the changed record as a second start would; its OldVersion is already 1.5, which is
    // not below the app's version.
    data = GameData::Load();
    const auto second = CheckVersionUpgrade("1.5", platform::invariantCulture(), data);
    EXPECT_FALSE(second.upgraded);
    EXPECT_EQ(GameData::Load()->RocketLimit, 77);
}

TEST_F(VersionUpgradeTest, AVersionThatIsNoNumberReportsNone) {
    // Nothing was saved beforehand, so the stored version is 0 and must stay so when the text
    // yields no number.
    auto data = GameData::Load();
    const auto result = CheckVersionUpgrade("1.2.3", platform::invariantCulture(), data);
    EXPECT_FALSE(result.appVersionNumber);
    EXPECT_EQ(GameData::Load()->OldVersion, 0.0f);
}

}  // namespace
