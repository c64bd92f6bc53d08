// Saving and loading the game data record; the key derivation (1000 PBKDF2 rounds) dominates.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "game/state/game_data.h"

using namespace bf;

namespace {

// A data directory of its own under /tmp, removed afterwards.
struct SaveDirectory {
    SaveDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickfall-bench-XXXXXX").string();
        // mkdtemp fills in the name inside pattern's own buffer, and path keeps a copy that
        // outlives the local string.
        path = mkdtemp(pattern.data());
        platform::setDataDirectoryOverride(path);
    }
    ~SaveDirectory() {
        platform::setDataDirectoryOverride("");
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

GameData playedRecord() {
    GameData r;
    r.WeaponType = "Rocket";
    r.RocketCount = 1234;
    // Appends 35 entries, 5 to 39, to whatever list a new record already holds, giving the save a
    // longer list to write.
    for (int i = 5; i < 40; ++i) r.LvlAvailabilityList->push_back(i);
    return r;
}

}  // namespace

static void BM_SaveGame(benchmark::State& state) {
    // Declared first, so that the override is in place before any save and lasts until the loop is
    // done.
    SaveDirectory d;
    const GameData record = playedRecord();
    for (auto _ : state) GameData::Save(record);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

static void BM_LoadGame(benchmark::State& state) {
    SaveDirectory d;
    // One untimed save gives every Load a record to read; DoNotOptimize keeps the unused result
    // from being discarded.
    GameData::Save(playedRecord());
    for (auto _ : state) benchmark::DoNotOptimize(GameData::Load());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
