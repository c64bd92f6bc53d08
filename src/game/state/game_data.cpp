#include "game/state/game_data.h"

#include <exception>
#include <stdexcept>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "game/state/save_file_store.h"

namespace bf {
namespace {

constexpr const char* kSaveIdentifier = "tmp42";

// With `recover` false this is the read-back after a recovery: a failure then is a storage
// fault and goes to the caller rather than round again.
std::shared_ptr<GameData> load(bool recover) {
    try {
        auto record = SaveFileStore::Load(kSaveIdentifier);
        GameData::data = record ? std::make_shared<GameData>(std::move(*record)) : nullptr;
    } catch (const std::exception& e) {
        if (!recover) throw;
        log::warning(std::string("the save file cannot be decoded, starting afresh: ") + e.what());
        GameData::data = std::make_shared<GameData>();
        SaveFileStore::Save(kSaveIdentifier, *GameData::data);
        load(false);
        analytics::send("data_first_catch");
    }
    if (!GameData::data) {
        if (!recover) throw std::runtime_error("the save file just written cannot be read back");
        GameData::data = std::make_shared<GameData>();
        SaveFileStore::Save(kSaveIdentifier, *GameData::data);
        load(false);
        analytics::send("data_second_catch");
    }
    return GameData::data;
}

}  // namespace

std::shared_ptr<GameData> GameData::Load() { return load(true); }

void GameData::Save(const GameData& record) { SaveFileStore::Save(kSaveIdentifier, record); }

void GameData::RewriteOldData() {
    const GameData fresh;
    auto loaded = Load();
    loaded->testOldToUpdateCount = fresh.testOldToUpdateCount;
    loaded->RocketLimit = fresh.RocketLimit;
    loaded->TestLlv = fresh.TestLlv;
    Save(*loaded);
}

}  // namespace bf
