#pragma once
// Record values as the simulation uses them. The record keeps what its file holds, so a damaged
// or edited file still round-trips unchanged; but where a value feeds the physics, one that is
// not finite or lies outside what the game can simulate is replaced by the field's default.
#include "game/state/game_data.h"

namespace bf {

struct UsableRange {
    double lo, hi;
};

// Only the fields with a range here may be asked for.
template <auto Field>
inline constexpr UsableRange kUsableRange = UsableRange{1, 0};

template <> inline constexpr UsableRange kUsableRange<&GameData::BallMass> = {1, 1e6};
template <> inline constexpr UsableRange kUsableRange<&GameData::BallForce> = {0, 1e4};
template <> inline constexpr UsableRange kUsableRange<&GameData::BallSize> = {0.05, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::RocketSize> = {0, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::RocketSpeed> = {0, 1000};
template <> inline constexpr UsableRange kUsableRange<&GameData::RocketMass> = {1, 1e6};
template <> inline constexpr UsableRange kUsableRange<&GameData::Acceleration> = {0, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::PartsLvlZero> = {0, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::PartsLvlOne> = {0, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::PartsLvlTwo> = {0, 100};
template <> inline constexpr UsableRange kUsableRange<&GameData::PartsLvlThree> = {0, 100};

template <auto Field>
auto usable(const GameData& record) {
    constexpr UsableRange range = kUsableRange<Field>;
    static_assert(range.lo <= range.hi, "this field has no usable range");
    const auto value = record.*Field;
    if (double(value) >= range.lo && double(value) <= range.hi) return value;  // NaN fails both
    static const GameData defaults;
    return defaults.*Field;
}

}  // namespace bf
