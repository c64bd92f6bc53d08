/*
 * Checks how a GameData record travels between memory and its save file, and what happens when the
 * file is absent, damaged, unreadable or cannot be written. A test puts raw bytes, a saved record
 * or an obstacle at the save path, calls Load or Save, then compares the returned record, the
 * events sent, saveStatus() and the files left on disk. GameData::data, the save status and the
 * data directory are shared by these calls, so tables of cases clear the state they depend on or
 * give each case its own directory.
 */
#include "game/state/game_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "game/state/save_status.h"
#include "state_fixture.h"

using namespace bf;

namespace {

// Exact comparison is right for the floats too: both sides are the nearest float to the same
// decimal, with no arithmetic in between.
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

// Differs from the defaults in a text, a number and the list (0 to 5 instead of 0 to 4), so a load
// that fell back to defaults cannot pass for this record.
GameData storedRecord() {
    GameData r;
    r.WeaponType = "Rocket";
    r.RocketCount = 12;
    r.LvlAvailabilityList->push_back(5);
    return r;
}

// Each way in: what the file held, which event the load sends, what it loads to.
TEST_F(GameDataTest, LoadRecoversFromEachKindOfFileWithExactlyItsEvent) {
    // Encoded with the store's own pass phrase, so the damaged variants below differ from a valid
    // save only in the damage named.
    const std::string good =
        savecodec::encode(recordjson::write(storedRecord()), SaveFileStore::passPhrase());
    struct Case {
        const char* what;
        std::optional<std::string> file;  // nullopt: no file
        const char* event;                // nullptr: none
        GameData expected;
    };
    // The event tells how far loading got. Contents that fail to decode send data_first_catch;
    // contents that decode but give no record send data_second_catch, as does a missing file. A
    // good file sends nothing.
    const Case cases[] = {
        {"a good file", good, nullptr, storedRecord()},
        {"no file (first start)", std::nullopt, "data_second_catch", GameData{}},
        {"last byte removed", good.substr(0, good.size() - 1), "data_first_catch", GameData{}},
        {"empty file", "", "data_first_catch", GameData{}},
        {"not Base64", "\xEF\xBB\xBFhello world", "data_first_catch", GameData{}},
        {"far larger than a save file", good + std::string(savefiles::kMaxFileBytes, 'A'),
         "data_first_catch", GameData{}},
        {"another build's pass phrase",
         savecodec::encode(recordjson::write(storedRecord()), "Different1"), "data_first_catch",
         GameData{}},
        {"unreadable JSON", savecodec::encode("{\"RocketCount\":12", SaveFileStore::passPhrase()),
         "data_second_catch", GameData{}},
        {"JSON that is no object", savecodec::encode("[]", SaveFileStore::passPhrase()),
         "data_second_catch", GameData{}},
    };
    const auto badPath = dir / "tmp42.bad";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case, or a .bad copy kept by the previous case would be
        // mistaken for this one's.
        std::filesystem::remove(savePath());
        std::filesystem::remove(badPath);
        if (c.file) writeSaveFile(*c.file);
        events.clear();
        // Emptied so that the identity check below proves this Load set it.
        GameData::data.reset();

        const auto loaded = GameData::Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, c.expected);
        // Compares the pointers, not the records: the caller and GameData::data share one object.
        EXPECT_EQ(loaded, GameData::data);
        // Must stop the test on a mismatch, because the next check indexes the first event.
        ASSERT_EQ(events.events().size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events.events()[0].name, c.event);
        }
        // A file that was there and got replaced is kept, byte for byte, for recovery by hand.
        if (c.file && c.event)
            EXPECT_EQ(savefiles::readFile(badPath, 2 * savefiles::kMaxFileBytes), *c.file);
        else
            EXPECT_FALSE(std::filesystem::exists(badPath));
        // Replacing a damaged or missing file with defaults is a successful write, so no saving
        // problem is reported.
        EXPECT_TRUE(saveStatus().problem.empty()) << saveStatus().problem;
        // The file on disk now loads to the same record, quietly.
        events.clear();
        EXPECT_EQ(*GameData::Load(), c.expected);
        EXPECT_TRUE(events.events().empty());
    }
}

// Load alone writes the defaults when there is no file; the test never calls Save.
TEST_F(GameDataTest, FirstStartLeavesTheDefaultRecordOnDisk) {
    GameData::Load();
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(savecodec::decode(savefiles::readFile(savePath()), SaveFileStore::passPhrase()),
              recordjson::write(GameData{}));
}

// Damaged files are all kept under the one name tmp42.bad, so the second replaces the first. The
// last Load reads the defaults written in place of the second.
TEST_F(GameDataTest, OnlyTheNewestDamagedFileIsKept) {
    writeSaveFile("first damage");
    GameData::Load();
    writeSaveFile("second damage");
    GameData::Load();
    EXPECT_EQ(savefiles::readFile(dir / "tmp42.bad"), "second damage");
    EXPECT_EQ(*GameData::Load(), GameData{});
}

// Storage that will not take the record: the game plays on with it in memory, says where
// saving fails, tries again at every save, and touches nothing already on disk.
TEST_F(GameDataTest, StorageThatFailsKeepsTheRecordInMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& dataDir)> breakStorage;
        bool fileWasGood;  // a readable save was there before
    };
    // Three obstacles: no directory can be made, the save path is taken by a directory that is not
    // empty, and a file may not grow large enough. Only the last leaves a readable save behind.
    const Case cases[] = {
        {"a file where the data directory should be",
         [](const std::filesystem::path& d) { std::ofstream(d) << "x"; }, false},
        {"a directory where the save file should be",
         [](const std::filesystem::path& d) {
             std::filesystem::create_directories(d / "tmp42" / "inside");
         },
         false},
        {"a full disk under a good save",
         [](const std::filesystem::path& d) {
             std::filesystem::create_directories(d);
             // Runs before the size limit is set, so this save succeeds and becomes the good file
             // that must survive.
             GameData::Save(storedRecord());
         },
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state follows the save file, so each case has a directory of its own.
        const auto dataDir = dir / ("case" + std::to_string(++n));
        platform::setDataDirectoryOverride(dataDir);
        c.breakStorage(dataDir);
        const auto file = dataDir / "tmp42";
        const std::string before = c.fileWasGood ? savefiles::readFile(file) : "";
        // Holds until the end of the loop body. 100 is too small for any encoded record: salt, IV
        // and one cipher block are 96 bytes, which is already 128 characters in Base64.
        test::FileSizeLimit full(c.fileWasGood ? 100 : RLIM_INFINITY);

        // Reading is not affected by the size limit, so the good save still loads; the other two
        // cases start from defaults.
        const auto loaded = GameData::Load();
        EXPECT_EQ(*loaded, c.fileWasGood ? storedRecord() : GameData{});
        GameData changed = *loaded;
        changed.RocketCount = 77;
        // Save reports the failure, yet the record is kept in memory: the Load below must return
        // 77 although the disk never took it.
        EXPECT_FALSE(GameData::Save(changed));
        EXPECT_NE(saveStatus().problem, "");
        EXPECT_EQ(saveStatus().file, file.string());
        EXPECT_GE(saveStatus().failures, 1);
        // Every holder's next load sees what was saved last.
        EXPECT_EQ(GameData::Load()->RocketCount, 77);
        if (c.fileWasGood) {
            EXPECT_EQ(savefiles::readFile(file), before);
        }
        if (std::filesystem::is_directory(file)) {
            EXPECT_TRUE(std::filesystem::exists(file / "inside"));
        }
    }
}

// The record is first saved without a limit, then a save fails under it, then the same save works
// once the limit is gone.
TEST_F(GameDataTest, ASaveThatWorksAgainClearsTheProblem) {
    GameData::Save(storedRecord());
    GameData changed = storedRecord();
    changed.RocketCount = 5;
    {
        // The inner block ends the limit's lifetime, which is what lets the next Save succeed.
        test::FileSizeLimit full(100);
        EXPECT_FALSE(GameData::Save(changed));
    }
    EXPECT_NE(saveStatus().problem, "");
    EXPECT_TRUE(GameData::Save(changed));
    EXPECT_EQ(saveStatus().problem, "");
    // Success clears the problem text but not the count, which still holds the one failure.
    EXPECT_EQ(saveStatus().failures, 1);
    // The file itself holds it now.
    EXPECT_EQ(SaveFileStore::Load("tmp42")->RocketCount, 5);
}

// A save that exists but cannot be read may hold the player's progress: it is never
// replaced, whatever the game saves later.
TEST_F(GameDataTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& file)> make;
    };
    // The link's target is relative to its own directory, so it points at itself and can never be
    // opened.
    std::vector<Case> cases = {
        {"a directory",
         [](const std::filesystem::path& f) { std::filesystem::create_directories(f / "inside"); }},
        {"a link to itself",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("tmp42", f); }},
    };
    if (geteuid() != 0)  // root reads anything
        cases.push_back({"no permission", [](const std::filesystem::path& f) {
                             // A real save is written first and then loses all its permissions, so
                             // there is progress in it to protect.
                             GameData::Save(storedRecord());
                             std::filesystem::permissions(f, std::filesystem::perms::none);
                         }});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dataDir = dir / ("case" + std::to_string(++n));
        std::filesystem::create_directories(dataDir);
        platform::setDataDirectoryOverride(dataDir);
        const auto file = dataDir / "tmp42";
        c.make(file);
        // symlink_status looks at the link itself; status would try to follow it and never arrive.
        const auto type = std::filesystem::symlink_status(file).type();
        events.clear();

        // Unlike a damaged file, an unreadable one sends no event and gets no .bad copy. Defaults
        // are used, and a later Save returns false but its record is what the next Load gives.
        EXPECT_EQ(*GameData::Load(), GameData{});
        EXPECT_TRUE(events.events().empty());
        EXPECT_FALSE(GameData::Save(storedRecord()));
        EXPECT_EQ(*GameData::Load(), storedRecord());
        EXPECT_NE(saveStatus().problem.find("left as it is"), std::string::npos)
            << saveStatus().problem;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        EXPECT_FALSE(std::filesystem::exists(dataDir / "tmp42.bad"));
        // Only the permission case leaves a regular file; its owner gets access back once the
        // checks are done.
        if (type == std::filesystem::file_type::regular)
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
}

// Each Load builds a new object and points GameData::data at it, so data equals the latest load
// and not the earlier one. The first two checks tell identity from equal content.
TEST_F(GameDataTest, EachLoadIsItsOwnCopyAndSaveLeavesDataAlone) {
    GameData::Save(storedRecord());
    const auto first = GameData::Load();
    const auto second = GameData::Load();
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(GameData::data, second);

    first->RocketCount = 99;
    EXPECT_EQ(second->RocketCount, 12);
    // Save writes the given record without repointing or changing data, so second keeps 12 while
    // the next Load reads 99.
    GameData::Save(*first);
    EXPECT_EQ(GameData::data, second);
    EXPECT_EQ(second->RocketCount, 12);
    EXPECT_EQ(GameData::Load()->RocketCount, 99);
}

// RocketLimit, TestLlv and testOldToUpdateCount go back to their defaults in the stored record.
// BallMass is also set to a value that is not its default, to show that it survives along with the
// fields from storedRecord.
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
