#include "game/state/game_data.h"

#include <gtest/gtest.h>

#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "state_fixture.h"

using namespace bf;

namespace {

TEST(GameDataDefaults, FreshRecordHoldsEveryDefault) {
    const GameData r;
    EXPECT_EQ(r.WeaponType, "Sphere");
    const std::pair<float, float> floats[] = {
        {r.BallMass, 5000},     {r.BallForce, 40},     {r.BallSize, 3},
        {r.RocketSize, 4},      {r.RocketSpeed, 30},   {r.RocketMass, 500},
        {r.Acceleration, 0.2f}, {r.MusicValue, 0.12f}, {r.SoundEffectsValue, 0.15f},
        {r.OldVersion, 0}};
    for (const auto& [value, expected] : floats) EXPECT_EQ(value, expected);
    const std::pair<std::int32_t, std::int32_t> ints[] = {
        {r.PartsLvlZero, 65},           {r.PartsLvlOne, 20},  {r.PartsLvlTwo, 10},
        {r.PartsLvlThree, 5},           {r.AdsCount, 0},      {r.CurrentLvlIndex, 0},
        {r.RocketLimit, 300},           {r.RocketCount, 100}, {r.TestLlv, 10},
        {r.testOldToUpdateCount, 7777}, {r.UserAge, 0}};
    for (const auto& [value, expected] : ints) EXPECT_EQ(value, expected);
    const std::pair<bool, bool> bools[] = {{r.SoundStatus, true},     {r.OptionFPS, false},
                                           {r.OptionJoystick, false}, {r.GDPRConsentValue, false},
                                           {r.GDPRCheck, true},       {r.AgeCheck, true}};
    for (const auto& [value, expected] : bools) EXPECT_EQ(value, expected);
    EXPECT_EQ(r.LvlAvailabilityList, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

using GameDataTest = test::StateFixture;

GameData storedRecord() {
    GameData r;
    r.WeaponType = "Rocket";
    r.RocketCount = 12;
    r.LvlAvailabilityList->push_back(5);
    return r;
}

// Each way in: what the file held, which event the load sends, what it loads to.
TEST_F(GameDataTest, LoadRecoversFromEachKindOfFileWithExactlyItsEvent) {
    const std::string good =
        savecodec::encode(recordjson::write(storedRecord()), SaveFileStore::passPhrase());
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file
        const char* event;                // nullptr: none
        GameData expected;
    };
    const Case cases[] = {
        {"a good file", good, nullptr, storedRecord()},
        {"no file (first start)", std::nullopt, "data_second_catch", GameData{}},
        {"last byte removed", good.substr(0, good.size() - 1), "data_first_catch", GameData{}},
        {"empty file", "", "data_first_catch", GameData{}},
        {"not Base64", "\xEF\xBB\xBFhello world", "data_first_catch", GameData{}},
        {"another build's pass phrase",
         savecodec::encode(recordjson::write(storedRecord()), "Different1"), "data_first_catch",
         GameData{}},
        {"unreadable JSON", savecodec::encode("{\"RocketCount\":12", SaveFileStore::passPhrase()),
         "data_second_catch", GameData{}},
        {"JSON that is no object", savecodec::encode("[]", SaveFileStore::passPhrase()),
         "data_second_catch", GameData{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(savePath());
        if (c.file) writeSaveFile(*c.file);
        events.clear();
        GameData::data.reset();

        const auto loaded = GameData::Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, c.expected);
        EXPECT_EQ(loaded, GameData::data);
        ASSERT_EQ(events.events().size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events.events()[0].name, c.event);
        }
        // The file on disk now loads to the same record, quietly.
        events.clear();
        EXPECT_EQ(*GameData::Load(), c.expected);
        EXPECT_TRUE(events.events().empty());
    }
}

TEST_F(GameDataTest, FirstStartLeavesTheDefaultRecordOnDisk) {
    GameData::Load();
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(savecodec::decode(savefiles::readFile(savePath()), SaveFileStore::passPhrase()),
              recordjson::write(GameData{}));
}

TEST_F(GameDataTest, RecoveryThatCannotWriteReachesTheCaller) {
    std::filesystem::create_directories(savePath() / "inside");  // unreadable and unreplaceable
    EXPECT_THROW(GameData::Load(), std::system_error);
    EXPECT_TRUE(events.events().empty());
}

TEST_F(GameDataTest, EachLoadIsItsOwnCopyAndSaveLeavesDataAlone) {
    GameData::Save(storedRecord());
    const auto first = GameData::Load();
    const auto second = GameData::Load();
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(GameData::data, second);

    first->RocketCount = 99;
    EXPECT_EQ(second->RocketCount, 12);
    GameData::Save(*first);
    EXPECT_EQ(GameData::data, second);
    EXPECT_EQ(second->RocketCount, 12);
    EXPECT_EQ(GameData::Load()->RocketCount, 99);
}

TEST_F(GameDataTest, RewriteOldDataResetsThreeTuningValuesOnly) {
    GameData stored = storedRecord();
    stored.RocketLimit = 50;
    stored.TestLlv = 3;
    stored.testOldToUpdateCount = 1;
    stored.BallMass = 1234.5f;
    GameData::Save(stored);

    GameData::RewriteOldData();

    GameData expected = stored;
    expected.RocketLimit = 300;
    expected.TestLlv = 10;
    expected.testOldToUpdateCount = 7777;
    EXPECT_EQ(*GameData::Load(), expected);
    EXPECT_EQ(GameData::data->RocketCount, 12);
}

}  // namespace
