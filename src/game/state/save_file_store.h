#pragma once
// Stores one record under a text identifier, in the encoded save file form, in the data
// directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/game_data.h"

namespace bf {

struct SaveFileStore {
    // The data directory, "/" and the identifier; an absolute identifier stays as it is.
    static std::filesystem::path PathFor(std::string_view identifier);

    // Throws std::invalid_argument for an empty identifier and std::system_error or
    // std::filesystem::filesystem_error when storage fails (the old file stays intact).
    static void Save(std::string_view identifier, const GameData& record);

    // nullopt when there is no file (warning logged) or its JSON is unreadable (error logged).
    // Throws savecodec::DecodeError when the file does not decode (or is far larger than a
    // save file), std::system_error when it cannot be read, std::invalid_argument for an
    // empty identifier.
    static std::optional<GameData> Load(std::string_view identifier);

    // The build's pass phrase (BRICKFALL_SAVE_PASS_PHRASE). Never log or print it.
    static const std::string& passPhrase();
};

}  // namespace bf
