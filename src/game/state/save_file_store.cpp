/*
 * Joins the record, its JSON text, its encoded form and the disk. Saving runs through them in that
 * order and loading in reverse. A caller of Load has to handle both an empty result and
 * exceptions, because the stages report their failures differently.
 */
#include "game/state/save_file_store.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"

namespace bf {
namespace {

void requireIdentifier(std::string_view identifier) {
    if (identifier.empty()) throw std::invalid_argument("identifier must not be empty");
}

// The build passes the phrase as hex, so that any printable character survives the compiler
// command line.
std::string fromHex(std::string_view hex) {
    std::string out;
    // Two hex digits make one character: "41" becomes 'A'.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

}  // namespace

std::filesystem::path SaveFileStore::PathFor(std::string_view identifier) {
    std::filesystem::path id(identifier);
    if (id.is_absolute()) return id;
    return platform::dataDirectory().string() + "/" + std::string(identifier);
}

void SaveFileStore::Save(std::string_view identifier, const GameData& record) {
    requireIdentifier(identifier);
    const auto path = PathFor(identifier);
    // An identifier may name a subfolder, as in "slots/one", which has to exist before the file is
    // written.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The bytes are complete before replaceFile is entered, so a failure while encoding leaves the
    // old file untouched.
    savefiles::replaceFile(path, savecodec::encode(recordjson::write(record), passPhrase()));
}

std::optional<GameData> SaveFileStore::Load(std::string_view identifier) {
    requireIdentifier(identifier);
    const auto path = PathFor(identifier);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // exists returns false both for an absent file and for a failed lookup; only `ec` tells
        // them apart. Without this throw, a storage fault would look like a first start.
        if (ec) throw std::filesystem::filesystem_error("cannot look for the save file", path, ec);
        log::warning("no save file at " + path.string());
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes = savefiles::readFile(path);
    } catch (const savefiles::FileTooLarge& e) {
        // Rethrown as DecodeError, so that callers meet an oversized file the same way as any
        // other undecodable one.
        throw savecodec::DecodeError(std::string("not a save file: ") + e.what());
    }
    const std::string json = savecodec::decode(bytes, passPhrase());
    recordjson::ReadReport report;
    auto record = recordjson::read(json, &report);
    if (!record)
        log::error("the save file " + path.string() + " holds unreadable JSON: " + report.error);
    return record;
}

const std::string& SaveFileStore::passPhrase() {
    // Decoded once, on the first call; the returned reference stays valid until the program's
    // static objects are destroyed.
    static const std::string phrase = fromHex(BRICKFALL_SAVE_PASS_PHRASE_HEX);
    return phrase;
}

}  // namespace bf
