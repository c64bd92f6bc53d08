#pragma once
// The one persistent record of the game. Every holder keeps its own copy, obtained by its own
// Load; values travel between holders only through the save file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bf {

struct GameData {
    // Declaration order is the member order of the save file.
    std::optional<std::string> WeaponType = "Sphere";  // "Sphere" or "Rocket"
    float BallMass = 5000;
    float BallForce = 40;
    float BallSize = 3;
    float RocketSize = 4;
    float RocketSpeed = 30;
    float RocketMass = 500;
    float Acceleration = 0.2f;
    float MusicValue = 0.12f;
    float SoundEffectsValue = 0.15f;
    float OldVersion = 0;
    std::int32_t PartsLvlZero = 65;
    std::int32_t PartsLvlOne = 20;
    std::int32_t PartsLvlTwo = 10;
    std::int32_t PartsLvlThree = 5;
    std::int32_t AdsCount = 0;
    std::int32_t CurrentLvlIndex = 0;
    std::int32_t RocketLimit = 300;
    std::int32_t RocketCount = 100;
    std::int32_t TestLlv = 10;
    std::int32_t testOldToUpdateCount = 7777;
    std::int32_t UserAge = 0;
    bool SoundStatus = true;
    bool OptionFPS = false;
    bool OptionJoystick = false;
    bool GDPRConsentValue = false;
    bool GDPRCheck = true;
    bool AgeCheck = true;
    std::optional<std::vector<std::int32_t>> LvlAvailabilityList =
        std::vector<std::int32_t>{0, 1, 2, 3, 4};

    bool operator==(const GameData&) const = default;

    // The record of the latest Load (or the fresh one its recovery made). Not saved.
    static inline std::shared_ptr<GameData> data;

    // Reads the save file into a new record and makes it `data`. A missing or undecodable
    // file is replaced by a saved default record (a damaged one kept as tmp42.bad first); one
    // that exists but cannot be read is left alone and the defaults play on in memory. While
    // saving fails, the record last saved is what every Load returns (see save_status.h).
    static std::shared_ptr<GameData> Load();
    // Replaces the save file with `record`; leaves `data` alone. False when storage fails:
    // the previous file then stays as it was and the record is kept in memory.
    static bool Save(const GameData& record);
    // Keeps the stored record but resets testOldToUpdateCount, RocketLimit and TestLlv.
    static void RewriteOldData();
};

}  // namespace bf
