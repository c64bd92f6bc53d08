/*
 * Gives each state test a clean start by pointing the data directory at a temporary one and
 * dropping the static GameData record, before and after the test, so that no test sees a record
 * loaded by another.
 */
#pragma once
// A data directory of its own, events recorded, log lines kept off the console.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/analytics/recorder.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "game/state/game_data.h"
#include "game/state/save_file_store.h"
#include "game_data_printer.h"
#include "tests_support/file_size_limit.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        platform::setDataDirectoryOverride(dir.path());
        GameData::data.reset();
    }
    // This body runs before the members are destroyed, so the override is cleared while the
    // temporary directory still exists.
    ~StateFixture() override {
        platform::setDataDirectoryOverride("");
        GameData::data.reset();
    }

    std::filesystem::path savePath() const { return dir / "tmp42"; }
    void writeSaveFile(const std::string& bytes) const {
        std::ofstream(savePath(), std::ios::binary) << bytes;
    }

    TempDir dir;
    analytics::Recorder events;
    log::Capture log;
};

}  // namespace bf::test
