/*
 * Checks how save records travel to disk and back: where the path comes from, what loading yields
 * when the file is missing or damaged, and what a failed save leaves behind. The cases share the
 * identifier tmp42 because the fixture's savePath names that same file. Loading fails in two ways:
 * an empty result plus a log line when there is no file or its JSON cannot be read, and an
 * exception when the bytes cannot be decoded or read at all.
 */
#include "game/state/save_file_store.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "state_fixture.h"

using namespace bf;

namespace {

using SaveFileStoreTest = test::StateFixture;

TEST_F(SaveFileStoreTest, PathIsTheDataDirectorySlashTheIdentifier) {
    EXPECT_EQ(SaveFileStore::PathFor("tmp42"), dir.path().string() + "/tmp42");
    // An identifier that is already an absolute path comes back unchanged, with no data directory
    // in front.
    EXPECT_EQ(SaveFileStore::PathFor("/elsewhere/file"), "/elsewhere/file");
}

TEST_F(SaveFileStoreTest, EmptyIdentifierIsAnArgumentError) {
    // The unary plus turns each lambda into a plain function pointer, giving both the same type so
    // that they fit in one initializer list.
    for (auto call :
         {+[] { SaveFileStore::Save("", GameData{}); }, +[] { SaveFileStore::Load(""); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("identifier"), std::string::npos);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SaveFileStoreTest, SaveCreatesTheDirectoryAndLoadReadsItBack) {
    // Neither level exists yet, so Save has to create both a and b.
    platform::setDataDirectoryOverride(dir / "a" / "b");
    GameData r;
    r.WeaponType = "Rocket";
    r.RocketCount = 12;
    SaveFileStore::Save("tmp42", r);
    EXPECT_EQ(SaveFileStore::Load("tmp42"), r);
    EXPECT_EQ(std::filesystem::directory_iterator(dir / "a" / "b")->path().filename(), "tmp42");
}

TEST_F(SaveFileStoreTest, NoFileIsNoRecordWithAWarning) {
    EXPECT_EQ(SaveFileStore::Load("tmp42"), std::nullopt);
    EXPECT_TRUE(log.contains("no save file at"));
}

TEST_F(SaveFileStoreTest, UnreadableJsonIsNoRecordWithAnError) {
    // The JSON stops after its first key but is encoded with the store's own pass phrase, so
    // decoding succeeds and only the parsing fails.
    writeSaveFile(savecodec::encode(R"({"BallMass":)", SaveFileStore::passPhrase()));
    EXPECT_EQ(SaveFileStore::Load("tmp42"), std::nullopt);
    EXPECT_TRUE(log.contains("unreadable JSON"));
}

TEST_F(SaveFileStoreTest, UndecodableOrUnreadableFilesRaise) {
    // Here the JSON is whole but the pass phrase differs, so loading already fails at decoding and
    // raises.
    writeSaveFile(savecodec::encode(recordjson::write(GameData{}), "OtherPass!"));
    EXPECT_THROW(SaveFileStore::Load("tmp42"), savecodec::DecodeError);
    std::filesystem::remove(savePath());
    // A directory in the file's place is something that exists but cannot be read, which must not
    // pass for a missing file.
    std::filesystem::create_directory(savePath());
    EXPECT_THROW(SaveFileStore::Load("tmp42"), std::system_error);
}

TEST_F(SaveFileStoreTest, AFailedSaveLeavesThePreviousFileIntact) {
    GameData before;
    before.RocketCount = 42;
    SaveFileStore::Save("tmp42", before);
    const std::string bytesBefore = savefiles::readFile(savePath());

    GameData after = before;
    after.RocketCount = 7;
    {
        // The limit object lives only in this block, so the checks after it run once it has been
        // destroyed.
        test::FileSizeLimit limit(100);
        EXPECT_THROW(SaveFileStore::Save("tmp42", after), std::system_error);
    }
    EXPECT_EQ(savefiles::readFile(savePath()), bytesBefore);
    EXPECT_EQ(SaveFileStore::Load("tmp42"), before);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(SaveFileStoreTest, SaveOverADirectoryFailsAndLeavesNoTemporaryFile) {
    // The nested directory makes the target non-empty; its survival shows that the save cleared
    // nothing to make room.
    std::filesystem::create_directories(savePath() / "inside");
    EXPECT_THROW(SaveFileStore::Save("tmp42", GameData{}), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(savePath() / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(SaveFileStoreTest, SaveUnderARegularFileFails) {
    writeSaveFile("x");
    // The data directory is now itself a regular file, so no directory can be created there.
    platform::setDataDirectoryOverride(savePath());
    EXPECT_THROW(SaveFileStore::Save("tmp42", GameData{}), std::filesystem::filesystem_error);
}

}  // namespace
