#include "game/state/game_data.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"
#include "game/state/save_status.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveIdentifier = "tmp42";

// While the disk refuses the record, the last one saved stands in for the file, so every
// holder still loads what the player set.
struct Held {
    fs::path path;                   // the save file this is about
    std::optional<GameData> record;  // set while the file lags behind
    std::string keepOff;             // why the file on disk must not be written over
    SaveStatus status;
};

Held& held() {
    static Held h;
    const fs::path path = SaveFileStore::PathFor(kSaveIdentifier);
    if (h.path != path) h = Held{path, {}, {}, SaveStatus{path.string(), {}, 0}};
    return h;
}

void keepInMemory(const GameData& record, const std::string& problem) {
    Held& h = held();
    h.record = record;
    h.status.problem = problem;
    ++h.status.failures;
    log::error("progress cannot be saved: " + problem);
}

bool trySave(const GameData& record) {
    Held& h = held();
    if (!h.keepOff.empty()) {
        keepInMemory(record, h.keepOff);
        return false;
    }
    try {
        SaveFileStore::Save(kSaveIdentifier, record);
    } catch (const std::system_error& e) {
        keepInMemory(record, e.what());
        return false;
    }
    h.record.reset();
    h.status.problem.clear();
    return true;
}

// A damaged file is kept as tmp42.bad (the newest one only) before a fresh record replaces
// it. One that cannot be set aside is not replaced either.
bool setAsideDamaged() {
    Held& h = held();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(h.path, ec))) return true;
    fs::path bad = h.path;
    bad += ".bad";
    fs::rename(h.path, bad, ec);
    if (!ec) {
        log::warning("the damaged save file is kept as " + bad.string());
        return true;
    }
    h.keepOff = "the damaged save file " + h.path.string() + " cannot be kept as " +
                bad.string() + " (" + ec.message() + "), so it is left as it is";
    return false;
}

std::optional<GameData> readBack() {
    try {
        return SaveFileStore::Load(kSaveIdentifier);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The file is missing or damaged: a fresh record, saved and read back.
void recover(const char* event) {
    GameData::data = std::make_shared<GameData>();
    if (!setAsideDamaged()) {
        keepInMemory(*GameData::data, held().keepOff);
    } else if (trySave(*GameData::data)) {
        if (auto back = readBack())
            GameData::data = std::make_shared<GameData>(std::move(*back));
        else
            keepInMemory(*GameData::data, "the save file " + held().path.string() +
                                              " just written cannot be read back");
    }
    analytics::send(event);
}

}  // namespace

const SaveStatus& saveStatus() { return held().status; }

std::shared_ptr<GameData> GameData::Load() {
    Held& h = held();
    if (h.record) return data = std::make_shared<GameData>(*h.record);
    try {
        auto record = SaveFileStore::Load(kSaveIdentifier);
        if (record) return data = std::make_shared<GameData>(std::move(*record));
        recover("data_second_catch");
    } catch (const savecodec::DecodeError& e) {
        log::warning(std::string("the save file cannot be decoded, starting afresh: ") + e.what());
        recover("data_first_catch");
    } catch (const std::system_error& e) {
        // It may hold the player's progress: leave it alone and play on in memory.
        h.keepOff = std::string(e.what()) + "; the file is left as it is";
        data = std::make_shared<GameData>();
        keepInMemory(*data, h.keepOff);
    }
    return data;
}

bool GameData::Save(const GameData& record) { return trySave(record); }

void GameData::RewriteOldData() {
    const GameData fresh;
    auto loaded = Load();
    loaded->testOldToUpdateCount = fresh.testOldToUpdateCount;
    loaded->RocketLimit = fresh.RocketLimit;
    loaded->TestLlv = fresh.TestLlv;
    Save(*loaded);
}

}  // namespace bf
