// brickfall-save run as a real process.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"
#include "tests_support/process.h"
#include "tests_support/temp_dir.h"

using namespace bf;

namespace {

// What one run of the tool left behind. Results and complaints are kept apart, because the tests
// compare the output byte for byte and look for error texts on the other stream.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the tool through tool() on files in a directory of its own. GoogleTest builds a new fixture
// for each test, so names such as "save" can be used again without meeting an older file.
class SaveToolTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a tool started next can read it. Binary mode keeps the bytes as given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return savefiles::readFile(dir / name); }

    // Arguments are file names inside the test directory or plain words.
    ToolRun tool(const std::vector<std::string>& args) {
        // Single quotes keep spaces and other special characters in the arguments from being
        // interpreted, so an argument must not contain a single quote itself. An empty list leaves
        // just the program name.
        std::string command = "'" BRICKFALL_SAVE_EXE "'";
        for (const auto& a : args) command += " '" + a + "'";
        // The run's result is used for the exit code and the output alone, so errors go to a file
        // that is read back afterwards. Each call overwrites the file of the one before.
        command += " 2>'" + path(".stderr") + "'";
        auto r = test::run(command);
        ToolRun run{r.exitCode, r.out, read(".stderr")};
        // Whatever happens, the build's pass phrase is never shown.
        EXPECT_EQ(run.out.find(SaveFileStore::passPhrase()), std::string::npos);
        EXPECT_EQ(run.err.find(SaveFileStore::passPhrase()), std::string::npos);
        return run;
    }

    test::TempDir dir;
};

const std::string kDefaultJson = recordjson::write(GameData{});

TEST_F(SaveToolTest, EncodeThenDecodeGivesTheJsonBackByteForByte) {
    // Beside the default record, these are texts that parsing and writing again could change:
    // escapes, raw control bytes, spacing and an unknown member. Getting them back exactly shows
    // that encode keeps the text as it was given.
    const std::string texts[] = {
        kDefaultJson,
        R"({"WeaponType":"a\"b\\c\0d\a\b\t\n\f\r\u00e9\u20ac\ud83d\ude00","RocketCount":-3})",
        std::string("{\"WeaponType\":\"raw \x01\x1f\x7f\"}"),
        "{\n  \"RocketCount\" : 12,\n  \"Unknown\" : [1, {\"x\": null}]\n}\n",
        "{}",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        write("in.json", text);
        const ToolRun encoded = tool({"encode", path("in.json"), path("save")});
        // Stops here on failure, as decoding would otherwise read a missing file or the one from
        // the previous text.
        ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
        const ToolRun decoded = tool({"decode", path("save")});
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_EQ(decoded.out, text);
        // And the game reads what the tool stored.
        log::Capture quiet;
        EXPECT_EQ(SaveFileStore::Load(path("save")), recordjson::read(text));
    }
}

// The opposite direction to the round trip: the game's own code writes the file, and the tool
// opens it without being given a pass phrase.
TEST_F(SaveToolTest, DecodesWhatTheGameSaved) {
    GameData r;
    r.RocketCount = 5;
    SaveFileStore::Save(path("tmp42"), r);
    const ToolRun decoded = tool({"decode", path("tmp42")});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.out, recordjson::write(r));
}

// The exit code tells the cases apart: 0 when the file loads, 3 when it does not decode, 4 when
// there is none, 5 when it decodes to unreadable JSON and 6 when it cannot be read.
TEST_F(SaveToolTest, CheckSaysWhichRecoveryTheGameWouldRun) {
    const std::string pass = SaveFileStore::passPhrase();
    const std::string good = savecodec::encode(kDefaultJson, pass);
    std::string noAgeCheck = kDefaultJson;
    // Cuts out the 16 characters of "AgeCheck":true, with its quotes and comma, which leaves valid
    // JSON. The default record must hold exactly this text: if find missed it, erase would throw
    // std::out_of_range.
    noAgeCheck.erase(noAgeCheck.find(R"("AgeCheck":true,)"), 16);
    struct Case {
        const char* what;
        // No value means that no file is written for the case, which differs from an empty file.
        std::optional<std::string> file;
        int exitCode;
        std::vector<std::string> says;
    };
    // Different causes share a recovery. A shortened file and another pass phrase both give
    // data_first_catch with code 3, while a missing file and unreadable JSON both give
    // data_second_catch, with codes 4 and 5.
    const Case cases[] = {
        {"good", good, 0, {"decodes", "loads to: " + kDefaultJson, "no recovery"}},
        {"no AgeCheck",
         savecodec::encode(noAgeCheck, pass),
         0,
         {"missing members, defaults kept: AgeCheck", "no recovery"}},
        {"wrong type",
         savecodec::encode(R"({"RocketCount":"many","Extra":1})", pass),
         0,
         {"members of another type, defaults kept: RocketCount",
          "unknown members, ignored: Extra"}},
        {"no file", std::nullopt, 4, {"\"data_second_catch\""}},
        {"last byte removed", good.substr(0, good.size() - 1), 3, {"\"data_first_catch\""}},
        {"other pass phrase",
         savecodec::encode(kDefaultJson, "Another-10"),
         3,
         {"\"data_first_catch\""}},
        {"unreadable JSON",
         savecodec::encode("{\"RocketCount\":", pass),
         5,
         {"JSON text is unreadable", "\"data_second_catch\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the "no file" case would find the file of the case before it. Removing a
        // path that does not exist is no error.
        std::filesystem::remove_all(dir / "tmp42");
        if (c.file) write("tmp42", *c.file);
        const ToolRun r = tool({"check", path("tmp42")});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        for (const auto& s : c.says)
            EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
    }
    // One that cannot be read is not replaced.
    std::filesystem::remove_all(dir / "tmp42");
    // A directory takes the place of the save file, so the path exists but cannot be read as a
    // file. That must be told apart from a missing file, which gives 4.
    std::filesystem::create_directories(dir / "tmp42" / "inside");
    const ToolRun r = tool({"check", path("tmp42")});
    EXPECT_EQ(r.exitCode, 6) << r.out << r.err;
    EXPECT_NE(r.out.find("leave it as it is"), std::string::npos) << r.out;
}

TEST_F(SaveToolTest, PassFileOpensAnotherBuildsFiles) {
    write("pass", "Another-10\n");
    write("in.json", kDefaultJson);
    // The option stands before the command here and after the file in the decode below, once with
    // its value as a separate word and once joined by an equals sign. Both places and both forms
    // must work.
    ASSERT_EQ(tool({"--pass-file", path("pass"), "encode", path("in.json"), path("save")}).exitCode,
              0);

    EXPECT_EQ(tool({"decode", path("save")}).exitCode, 3);
    const ToolRun withPass = tool({"decode", path("save"), "--pass-file=" + path("pass")});
    EXPECT_EQ(withPass.exitCode, 0);
    EXPECT_EQ(withPass.out, kDefaultJson);

    log::Capture quiet;
    // The game reports a file made with another pass phrase by throwing, instead of quietly
    // returning a default record.
    EXPECT_THROW(SaveFileStore::Load(path("save")), savecodec::DecodeError);
}

// Codes here are 2 for a wrong command line or pass file, 4 for a missing input, 5 for JSON that
// cannot be used and 1 for an output that cannot be written.
TEST_F(SaveToolTest, ErrorsHaveTheirOwnExitCodes) {
    write("bad.json", R"({"RocketCount":)");
    write("array.json", "[1,2]");
    write("in.json", kDefaultJson);
    write("empty-pass", "");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // The pass file rows name a file x that does not exist, yet expect 2 and not 4, so the pass
    // file is checked before FILE is opened. The array parses as JSON but is still refused, since
    // a record has to be an object.
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate", path("x")}, 2, "unknown command"},
        {{"decode"}, 2, "decode takes one FILE"},
        {{"encode", path("in.json")}, 2, "encode takes JSONFILE and FILE"},
        {{"--verbose", "check", path("x")}, 2, "unknown option --verbose"},
        {{"--pass-file"}, 2, "--pass-file needs a file"},
        {{"--pass-file", path("nowhere"), "decode", path("x")}, 2, "cannot read the pass file"},
        {{"--pass-file", path("empty-pass"), "decode", path("x")}, 2, "is empty"},
        {{"decode", path("nothing")}, 4, "no such file"},
        {{"encode", path("nothing.json"), path("save")}, 4, "no such file"},
        {{"encode", path("bad.json"), path("save")}, 5, "unreadable"},
        {{"encode", path("array.json"), path("save")}, 5, "not an object"},
        {{"encode", path("in.json"), path("no-dir/save")}, 1, "no-dir/save"},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "save"));  // a refused encode writes nothing
}

TEST_F(SaveToolTest, HelpAndVersion) {
    const ToolRun help = tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* word : {"decode FILE", "encode JSONFILE FILE", "check FILE", "--pass-file F"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    const ToolRun version = tool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so the version must stand alone on one line. BRICKFALL_VERSION
    // has to be a string literal for the pieces to join.
    EXPECT_EQ(version.out, "brickfall-save " BRICKFALL_VERSION "\n");
}

}  // namespace
