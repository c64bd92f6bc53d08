#pragma once
// GameData as the save file's compact JSON object, members in declaration order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/game_data.h"

namespace bf::recordjson {

std::string write(const GameData& record);

// What reading left out, for the save file inspector.
struct ReadReport {
    std::string error;                 // why the text is unreadable
    std::vector<std::string> missing;  // kept their defaults
    std::vector<std::string> skipped;  // held a value of another type; kept their defaults
    std::vector<std::string> unknown;  // members the record does not have
};

// nullopt when the text is not a JSON object.
std::optional<GameData> read(std::string_view jsonText, ReadReport* report = nullptr);

}  // namespace bf::recordjson
