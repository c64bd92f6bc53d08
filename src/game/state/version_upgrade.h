#pragma once
// The start-up upgrade step: the first start of a newer build rewrites the stored record.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/culture.h"
#include "game/state/game_data.h"

namespace bf {

struct VersionUpgrade {
    std::optional<float> appVersionNumber;  // nullopt: the version is not a number
    bool upgraded = false;
};

// Parses `version` in `culture`. When the number is above `data`'s OldVersion, rewrites the
// stored record, reloads it into `data`, records the number as its OldVersion and saves it.
VersionUpgrade CheckVersionUpgrade(std::string_view version, const platform::NumberCulture& culture,
                                   std::shared_ptr<GameData>& data);

}  // namespace bf
