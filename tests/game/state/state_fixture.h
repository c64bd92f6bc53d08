#pragma once
// A data directory of its own, events recorded, log lines kept off the console.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "engine/analytics/recorder.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "game/state/game_data.h"
#include "game/state/save_file_store.h"
#include "game_data_printer.h"
#include "tests_support/temp_dir.h"

namespace bf::test {

// RLIMIT_FSIZE makes write() fail with EFBIG part way through, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        platform::setDataDirectoryOverride(dir.path());
        GameData::data.reset();
    }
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
