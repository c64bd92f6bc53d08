#pragma once
// Test failures show a record as its save file JSON.
#include <ostream>

#include "game/state/game_data.h"
#include "game/state/record_json.h"

namespace bf {
inline void PrintTo(const GameData& r, std::ostream* os) { *os << recordjson::write(r); }
}  // namespace bf
