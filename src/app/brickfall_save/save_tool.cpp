/*
 * Decodes, encodes and checks save files from the command line. runSaveTool() parses the arguments
 * into a Command, answers help and version, settles the pass phrase and only then lets Tool work
 * on a save file. Tool's methods write results to one stream and messages to the other, and return
 * the exit code. Decoding and checking share decodeFile(), which sorts failures into exit codes;
 * check() then turns such a code into what the game would do with the file.
 */
#include "app/brickfall_save/save_tool.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/platform/version.h"
#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"

namespace bf::app {
namespace {

// The exit codes listed here repeat ExitCode in the header, so change both together.
constexpr const char* kUsage = R"(usage: brickfall-save [--pass-file F] COMMAND

Reads and writes Brickfall save files (the file "tmp42" in the game's data directory).

commands:
  decode FILE            print the JSON text FILE holds, byte for byte
  encode JSONFILE FILE   check that JSONFILE holds a JSON object and store its text in FILE
  check FILE             say whether FILE decodes, what record it loads to and which
                         recovery the game would run on it

options:
  --pass-file F          read the pass phrase from F (another build's); the default is
                         this build's
  --help                 show this text
  --version              show the version

exit codes: 0 success, 1 FILE cannot be written, 2 usage, 3 not decodable,
  4 no such file, 5 decodes but the JSON is unreadable, 6 FILE cannot be read
)";

// Once parse() succeeds without help or version, words holds a known command and the right number
// of files, which lets runSaveTool() index it without checks.
struct Command {
    std::vector<std::string> words;  // the command and its files
    std::optional<std::string> passFile;
    bool help = false;
    bool version = false;
};

// The streams are references and must outlive the Tool. runSaveTool() fills the fields by
// position, so their order matters.
struct Tool {
    std::ostream& out;
    std::ostream& err;
    std::string passPhrase;

    // Hands back the code it was given, so a caller can report and return in one statement.
    int fail(int code, const std::string& message) {
        err << "brickfall-save: " << message << "\n";
        return code;
    }

    // The JSON text FILE holds, or the exit code that says why not.
    int decodeFile(const std::string& file, std::string& json) {
        // With an error code passed in, exists() reports trouble without throwing; no handler
        // surrounds it here.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            return fail(kExitNoSuchFile, file + ": no such file");
        std::string bytes;
        // The order of the handlers matters: system_error derives from exception, so caught second
        // it would turn a file that cannot be read into one that does not decode.
        try {
            bytes = savefiles::readFile(file);
        } catch (const std::system_error& e) {
            return fail(kExitCannotRead, e.what());
        } catch (const std::exception& e) {
            return fail(kExitUndecodable, file + ": does not decode: " + e.what());
        }
        try {
            json = savecodec::decode(bytes, passPhrase);
        } catch (const std::exception& e) {
            return fail(kExitUndecodable, file + ": does not decode: " + e.what());
        }
        return kExitOk;
    }

    int decode(const std::string& file) {
        std::string json;
        if (int code = decodeFile(file, json)) return code;
        // The text is printed before it is checked, so a save with broken JSON can still be looked
        // at; the exit code then tells of the damage. Not even a line break is added.
        out << json;
        // Flushed so that the text is out before a message that may follow on the other stream.
        out.flush();
        recordjson::ReadReport report;
        if (!recordjson::read(json, &report))
            return fail(kExitUnreadableJson,
                        file + ": the JSON text is unreadable: " + report.error);
        return kExitOk;
    }

    // The target is replaced last, after the source has been read and accepted, so a bad source
    // leaves it as it was.
    int encode(const std::string& jsonFile, const std::string& file) {
        std::error_code ec;
        if (!std::filesystem::exists(jsonFile, ec))
            return fail(kExitNoSuchFile, jsonFile + ": no such file");
        std::string json;
        try {
            json = savefiles::readFile(jsonFile);
        } catch (const std::exception& e) {
            return fail(kExitFailure, e.what());
        }
        // The store adds the byte-order mark itself.
        if (json.starts_with(savecodec::kByteOrderMark))
            json.erase(0, savecodec::kByteOrderMark.size());
        recordjson::ReadReport report;
        if (!recordjson::read(json, &report))
            return fail(kExitUnreadableJson,
                        jsonFile + ": the JSON text is unreadable: " + report.error);
        try {
            // What gets encoded is the source's own text, not the record read from it, so spacing
            // and unknown members are kept.
            savefiles::replaceFile(file, savecodec::encode(json, passPhrase));
        } catch (const std::exception& e) {
            return fail(kExitFailure, e.what());
        }
        out << "stored " << jsonFile << " in " << file << "\n";
        return kExitOk;
    }

    int check(const std::string& file) {
        std::string json;
        // decodeFile() has already put the reason on err. The lines on out add what the game would
        // do, and the code is passed on unchanged.
        if (int code = decodeFile(file, json)) {
            if (code == kExitCannotRead) {
                out << file << ": cannot be read; the game would leave it as it is and keep "
                    << "progress in memory only\n";
                return code;
            }
            // Only a missing file and one that does not decode get this far, and each has its own
            // event. Unreadable JSON, handled below, shares the missing file's. These names
            // describe the game's behaviour and must follow it.
            const char* event = code == kExitNoSuchFile ? "data_second_catch" : "data_first_catch";
            out << file << ": the game would save and load a default record and send \"" << event
                << "\"\n";
            return code;
        }
        recordjson::ReadReport report;
        const auto record = recordjson::read(json, &report);
        if (!record) {
            out << file << ": decodes, but the JSON text is unreadable: " << report.error << "\n"
                << file << ": the game would save and load a default record and send "
                << "\"data_second_catch\"\n";
            return kExitUnreadableJson;
        }
        // Writing the record back out shows what was loaded, with defaults in place of missing
        // members.
        out << file << ": decodes\n"
            << "loads to: " << recordjson::write(*record) << "\n";
        // These lists are notes, not failures: a file with missing or unknown members still
        // returns kExitOk.
        list("missing members, defaults kept", report.missing);
        list("members of another type, defaults kept", report.skipped);
        list("unknown members, ignored", report.unknown);
        out << file << ": the game would load it as it is (no recovery)\n";
        return kExitOk;
    }

    void list(const char* title, const std::vector<std::string>& names) {
        if (names.empty()) return;
        out << title << ":";
        for (const auto& n : names) out << " " << n;
        out << "\n";
    }
};

// Returns the usage error, or nullopt when there is none.
std::optional<std::string> parse(const std::vector<std::string>& args, Command& command) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h")
            command.help = true;
        else if (a == "--version")
            command.version = true;
        else if (a == "--pass-file") {
            if (i + 1 == args.size()) return "--pass-file needs a file";
            // Takes the next argument whatever it looks like, so the file name may begin with a
            // dash. Advancing i keeps it from being read again as an option or a word.
            command.passFile = args[++i];
        } else if (a.starts_with("--pass-file="))
            command.passFile = a.substr(12);
        else if (a.starts_with("-") && a != "-")
            return "unknown option " + a;
        else
            command.words.push_back(a);
    }
    // Help and version need no command. An unknown option has already been refused by now, even
    // next to --help.
    if (command.help || command.version) return std::nullopt;
    if (command.words.empty()) return "no command given";
    const std::string& name = command.words[0];
    // Leaves out the command itself: "encode a.json b" is three words and two files.
    const size_t files = command.words.size() - 1;
    if ((name == "decode" || name == "check") && files != 1) return name + " takes one FILE";
    if (name == "encode" && files != 2) return "encode takes JSONFILE and FILE";
    if (name != "decode" && name != "check" && name != "encode") return "unknown command " + name;
    return std::nullopt;
}

// A pass file holds the phrase, optionally followed by one line break.
std::optional<std::string> readPassFile(const std::string& file, std::string& error) {
    std::string phrase;
    try {
        phrase = savefiles::readFile(file);
    } catch (const std::exception& e) {
        error = std::string("cannot read the pass file: ") + e.what();
        return std::nullopt;
    }
    // The order handles both kinds of line break: "abc\r\n" loses the \n and then the \r. Of two
    // line breaks the first stays part of the phrase, as do trailing spaces.
    if (phrase.ends_with("\n")) phrase.pop_back();
    if (phrase.ends_with("\r")) phrase.pop_back();
    if (phrase.empty()) {
        error = "the pass file " + file + " is empty";
        return std::nullopt;
    }
    return phrase;
}

}  // namespace

int runSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Command command;
    // The phrase stays empty until the options are known; fail() does not need it.
    Tool tool{out, err, {}};
    if (auto error = parse(args, command))
        return tool.fail(kExitUsage, *error + " (brickfall-save --help shows the usage)");
    // Help wins when both are given, and neither reads the pass file.
    if (command.help) {
        out << kUsage;
        return kExitOk;
    }
    if (command.version) {
        out << "brickfall-save " << platform::fullVersion() << "\n";
        return kExitOk;
    }
    if (command.passFile) {
        std::string error;
        auto phrase = readPassFile(*command.passFile, error);
        if (!phrase) return tool.fail(kExitUsage, error);
        tool.passPhrase = std::move(*phrase);
    } else {
        tool.passPhrase = SaveFileStore::passPhrase();
    }

    const auto& w = command.words;
    if (w[0] == "decode") return tool.decode(w[1]);
    if (w[0] == "encode") return tool.encode(w[1], w[2]);
    // parse() lets three commands through, so this one is "check".
    return tool.check(w[1]);
}

}  // namespace bf::app
