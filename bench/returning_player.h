#pragma once
// A save file of a player who has answered the age gate and the consent
// question, so that neither stands in front of what a benchmark measures
// (the gate stops the game's clock).
#include "game/state/game_data.h"

namespace bf::bench {

inline void storeReturningPlayer() {
    GameData record;
    record.AgeCheck = false;
    record.UserAge = 30;
    record.GDPRCheck = false;
    GameData::Save(record);
}

}  // namespace bf::bench
