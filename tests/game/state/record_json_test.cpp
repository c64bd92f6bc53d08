/*
 * Checks the JSON form of a GameData record in both directions. Records are written and compared
 * with exact text, or texts are read and compared with an expected record. Most reading tests
 * start from the default record's text and change one part of it, and ReadReport tells which
 * members were missing, unknown or skipped, or why no record came out.
 */
#include "game/state/record_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game_data_printer.h"

using namespace bf;

namespace {

// The complete text of a default record, also the base that other tests edit. Their search texts
// must occur in it exactly, so a changed default has to be changed there as well.
const std::string kDefaultJson =
    R"({"WeaponType":"Sphere","BallMass":5000.0,"BallForce":40.0,"BallSize":3.0,"RocketSize":4.0,)"
    R"("RocketSpeed":30.0,"RocketMass":500.0,"Acceleration":0.2,"MusicValue":0.12,)"
    R"("SoundEffectsValue":0.15,"OldVersion":0.0,"PartsLvlZero":65,"PartsLvlOne":20,)"
    R"("PartsLvlTwo":10,"PartsLvlThree":5,"AdsCount":0,"CurrentLvlIndex":0,"RocketLimit":300,)"
    R"("RocketCount":100,"TestLlv":10,"testOldToUpdateCount":7777,"UserAge":0,"SoundStatus":true,)"
    R"("OptionFPS":false,"OptionJoystick":false,"GDPRConsentValue":false,"GDPRCheck":true,)"
    R"("AgeCheck":true,"LvlAvailabilityList":[0,1,2,3,4]})";

// Changes the first occurrence only. The check cannot be an ASSERT, since that needs a function
// returning void; if the text is not found, string::replace throws on npos and ends the test.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(RecordJson, DefaultRecordIsWrittenCompactlyInDeclarationOrder) {
    EXPECT_EQ(recordjson::write(GameData{}), kDefaultJson);
}

// A field without a value is written as null and read back as absent, which stays distinct from an
// empty list. The first and last members are checked because they sit against the braces.
TEST(RecordJson, AbsentTextAndListsAreNullAndEmptyListIsBrackets) {
    GameData r;
    r.WeaponType.reset();
    r.LvlAvailabilityList.reset();
    const std::string absent = recordjson::write(r);
    EXPECT_TRUE(absent.starts_with(R"({"WeaponType":null,"BallMass":5000.0,)"));
    EXPECT_TRUE(absent.ends_with(R"(,"LvlAvailabilityList":null})"));
    EXPECT_EQ(recordjson::read(absent), r);

    r.LvlAvailabilityList = std::vector<std::int32_t>{};
    r.RocketCount = -300;
    const std::string empty = recordjson::write(r);
    EXPECT_TRUE(empty.ends_with(R"(,"LvlAvailabilityList":[]})"));
    EXPECT_NE(empty.find(R"("RocketCount":-300,)"), std::string::npos);
    EXPECT_EQ(recordjson::read(empty), r);
}

// Joins zero to five pieces, so empty text occurs too. The pieces cover quotes, control characters
// and one to four byte UTF-8; the last is a literal backslash followed by u0041, which must not
// come back as the letter A.
std::string randomText(std::mt19937& rng) {
    static const std::vector<std::string> pieces = {
        "Sphere", "Rocket", "\"",     "\\",     std::string(1, '\0'),
        "\a",     "\x01",   "\x1f",   "\x7f",   "\n",
        "\t",     "\u00e9", "\u0416", "\u20ac", "\U0001F600",
        "/",      " ",      "{}",     "\\u0041"};
    std::string s;
    for (int n = int(rng() % 6); n > 0; --n) s += pieces[rng() % pieces.size()];
    return s;
}

// Text and list are each absent about one time in eight. Floats have either sign and a size up to
// 1e30, well inside the float range, so none becomes infinite; integers cover the full 32 bits and
// lists have 0 to 11 entries.
GameData randomRecord(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> exponent(-12, 30);
    std::uniform_int_distribution<std::int32_t> anyInt(INT32_MIN, INT32_MAX);
    auto f = [&] { return unit(rng) * std::pow(10.0f, float(exponent(rng))); };
    auto b = [&] { return bool(rng() & 1); };
    GameData r;
    if (rng() % 8)
        r.WeaponType = randomText(rng);
    else
        r.WeaponType.reset();
    for (float* x :
         {&r.BallMass, &r.BallForce, &r.BallSize, &r.RocketSize, &r.RocketSpeed, &r.RocketMass,
          &r.Acceleration, &r.MusicValue, &r.SoundEffectsValue, &r.OldVersion})
        *x = f();
    for (std::int32_t* x : {&r.PartsLvlZero, &r.PartsLvlOne, &r.PartsLvlTwo, &r.PartsLvlThree,
                            &r.AdsCount, &r.CurrentLvlIndex, &r.RocketLimit, &r.RocketCount,
                            &r.TestLlv, &r.testOldToUpdateCount, &r.UserAge})
        *x = anyInt(rng);
    for (bool* x : {&r.SoundStatus, &r.OptionFPS, &r.OptionJoystick, &r.GDPRConsentValue,
                    &r.GDPRCheck, &r.AgeCheck})
        *x = b();
    if (rng() % 8) {
        std::vector<std::int32_t> list(rng() % 12);
        for (auto& v : list) v = anyInt(rng);
        r.LvlAvailabilityList = list;
    } else {
        r.LvlAvailabilityList.reset();
    }
    return r;
}

// Floats come back as their seven-digit texts; everything else exactly.
TEST(RecordJson, RandomRecordsComeBackThroughTheirText) {
    // The fixed seed makes a failing record come up again on the next run.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 300; ++i) {
        const GameData original = randomRecord(rng);
        const std::string text = recordjson::write(original);
        const auto loaded = recordjson::read(text);
        ASSERT_TRUE(loaded) << text;
        // Rounding happens only once: a value already cut to seven digits must write the same text
        // again.
        EXPECT_EQ(recordjson::write(*loaded), text);
        // Seven digits can be off by half a unit in the last one, at worst 5e-7 of the value (near
        // 1.000000). The rest of the 6e-7 covers rounding back to float.
        EXPECT_NEAR(loaded->BallMass, original.BallMass, std::fabs(original.BallMass) * 6e-7f);
        // The ten floats are copied over from the original so that the comparison below demands
        // exact equality of all other fields.
        GameData floatsAside = *loaded;
        floatsAside.BallMass = original.BallMass;
        floatsAside.BallForce = original.BallForce;
        floatsAside.BallSize = original.BallSize;
        floatsAside.RocketSize = original.RocketSize;
        floatsAside.RocketSpeed = original.RocketSpeed;
        floatsAside.RocketMass = original.RocketMass;
        floatsAside.Acceleration = original.Acceleration;
        floatsAside.MusicValue = original.MusicValue;
        floatsAside.SoundEffectsValue = original.SoundEffectsValue;
        floatsAside.OldVersion = original.OldVersion;
        EXPECT_EQ(floatsAside, original) << text;
    }
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // The member is removed together with its comma, so the text stays valid JSON.
    const std::string noAgeCheck = replaced(kDefaultJson, R"("AgeCheck":true,)", "");
    GameData stored;
    stored.AgeCheck = false;
    recordjson::ReadReport report;
    // Adds two members the record does not have, one of them nested, which must be passed over as
    // a whole without disturbing UserAge beside them.
    const auto loaded = recordjson::read(
        replaced(noAgeCheck, R"("UserAge":0)", R"("UserAge":14,"Extra":{"a":[1]},"__type":"X")"),
        &report);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->AgeCheck);
    EXPECT_EQ(loaded->UserAge, 14);
    EXPECT_EQ(report.missing, std::vector<std::string>{"AgeCheck"});
    EXPECT_EQ(report.unknown, (std::vector<std::string>{"Extra", "__type"}));

    // An object without members is a valid record of defaults, not an error.
    EXPECT_EQ(recordjson::read("{}"), GameData{});
    EXPECT_EQ(recordjson::read(" {\n \"RocketCount\" : 7 }\n")->RocketCount, 7);
}

// A value that does not fit its field leaves the default in place and puts the field's name in
// report.skipped; the rest of the record still loads.
TEST(RecordJson, ValuesOfAnotherTypeAreSkipped) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // The integer cases fail for having a fraction, for lying above 2147483647, for lying one
    // below -2147483648, and for being text. A list with one bad entry is skipped whole, not
    // shortened to [1]. Null is skipped for a float, though it means absent for WeaponType.
    const Case cases[] = {
        {R"("BallMass":5000.0)", R"("BallMass":"heavy")", "BallMass"},
        {R"("BallMass":5000.0)", R"("BallMass":null)", "BallMass"},
        {R"("BallMass":5000.0)", R"("BallMass":[1])", "BallMass"},
        {R"("RocketCount":100)", R"("RocketCount":1.5)", "RocketCount"},
        {R"("RocketCount":100)", R"("RocketCount":3000000000)", "RocketCount"},
        {R"("RocketCount":100)", R"("RocketCount":-2147483649)", "RocketCount"},
        {R"("RocketCount":100)", R"("RocketCount":"12")", "RocketCount"},
        {R"("SoundStatus":true)", R"("SoundStatus":1)", "SoundStatus"},
        {R"("WeaponType":"Sphere")", R"("WeaponType":5)", "WeaponType"},
        {R"("LvlAvailabilityList":[0,1,2,3,4])", R"("LvlAvailabilityList":[1,"x"])",
         "LvlAvailabilityList"},
        {R"("LvlAvailabilityList":[0,1,2,3,4])", R"("LvlAvailabilityList":{})",
         "LvlAvailabilityList"},
    };
    for (const auto& c : cases) {
        // Another field changed beside it must still load.
        const std::string text =
            replaced(replaced(kDefaultJson, c.from, c.to), R"("UserAge":0)", R"("UserAge":21)");
        recordjson::ReadReport report;
        const auto loaded = recordjson::read(text, &report);
        ASSERT_TRUE(loaded) << c.to;
        // Defaults plus the neighbour's 21: the skipped field must show its default and not a
        // partly read value.
        GameData expected;
        expected.UserAge = 21;
        EXPECT_EQ(*loaded, expected) << c.to;
        EXPECT_EQ(report.skipped, std::vector<std::string>{c.field}) << c.to;
    }
    // Integer numbers are fine for a float field, and 2147483647 for an integer one.
    const auto wide =
        recordjson::read(R"({"BallMass":7,"RocketCount":2147483647,"AdsCount":-2147483648})");
    EXPECT_EQ(wide->BallMass, 7.0f);
    EXPECT_EQ(wide->RocketCount, INT32_MAX);
    EXPECT_EQ(wide->AdsCount, INT32_MIN);
}

// Covers both broken JSON and valid JSON that is not an object, such as null, 5 and [1,2]. Text
// after the closing brace, the unknown escape \q and a bare NaN also make the whole read fail, and
// the report must say why.
TEST(RecordJson, TextsThatAreNoObjectYieldNoRecord) {
    for (const char* text : {"", "{", "[1,2]", "null", "5", R"({"a":})", "garbage", R"({"a":1}x)",
                             R"({"WeaponType":"\q"})", R"({"BallMass":NaN})"}) {
        recordjson::ReadReport report;
        EXPECT_FALSE(recordjson::read(text, &report)) << text;
        EXPECT_FALSE(report.error.empty()) << text;
    }
}

}  // namespace
