// The headless game killed with SIGKILL at random moments, many of them inside a save: each
// time the save file must still decode and hold this run's record, either as it was before
// the run or as the run saved it. BRICKFALL_CRASH_RUNS sets how many runs (a few by default,
// hundreds by hand).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/data_dir.h"
#include "game/state/file_replace.h"
#include "game/state/record_json.h"
#include "game/state/save_codec.h"
#include "game/state/save_file_store.h"
#include "tests_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int runCount() {
    const char* v = std::getenv("BRICKFALL_CRASH_RUNS");
    return v && *v ? std::max(1, std::atoi(v)) : 12;
}

// The game on `dataDir`, its output thrown away; the caller kills or waits for it.
pid_t startGame(const fs::path& dataDir) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        const std::string dir = dataDir.string();
        execl(BRICKFALL_EXE, BRICKFALL_EXE, "--headless", "--data-dir", dir.c_str(), "--level", "2",
              "--weapon", "rocket", "--frames", "3", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the `nth` temporary save file of `pid` appears in `dir` (watched by `watch`, an
// inotify descriptor), or the game ends. True when it appeared.
bool waitForSave(int watch, pid_t pid, int nth) {
    const std::string name = ".tmp42." + std::to_string(pid) + ".tmp";
    alignas(inotify_event) char buf[4096];
    for (int seen = 0;;) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return false;
        const ssize_t n = read(watch, buf, sizeof buf);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->len && name == e->name && ++seen == nth) return true;
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
    }
}

// Records as a run may have left them: saves change the weapon, the version and the level,
// never the rocket count the test gave the run.
bf::GameData recordOfRun(int run) {
    bf::GameData r;
    r.RocketCount = 1000 + run;
    r.AgeCheck = false;
    r.GDPRCheck = false;
    r.UserAge = 30;
    return r;
}

TEST(CrashSafety, AGameKilledWhileSavingLeavesTheLastOrThePreviousRecord) {
    bf::test::TempDir dir;
    const fs::path file = dir / "tmp42";
    const std::string phrase = bf::SaveFileStore::passPhrase();
    auto store = [&](const bf::GameData& r) {
        bf::savefiles::replaceFile(file, bf::savecodec::encode(bf::recordjson::write(r), phrase));
    };

    // How long a whole run takes sets the window the kills fall in.
    store(recordOfRun(0));
    const auto t0 = Clock::now();
    int status = 0;
    waitpid(startGame(dir.path()), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0);

    std::mt19937 rng(20260101u);
    std::uniform_int_distribution<long> anyMoment(0, whole.count());
    std::uniform_int_distribution<int> whichSave(1, 3);
    std::uniform_int_distribution<long> intoTheSave(0, 1000);  // µs: a save writes, syncs, renames
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    inotify_add_watch(watch, dir.path().c_str(), IN_CREATE);
    const int runs = runCount();
    int duringSave = 0, previous = 0, saved = 0;
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        store(recordOfRun(run));
        const pid_t pid = startGame(dir.path());
        // Half the kills fall anywhere in the run, half a little after one of its saves began.
        if (run % 2 || !waitForSave(watch, pid, whichSave(rng)))
            std::this_thread::sleep_for(std::chrono::microseconds(anyMoment(rng)));
        else
            std::this_thread::sleep_for(std::chrono::microseconds(intoTheSave(rng)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        // Its temporary still there: killed between starting the new file and renaming it.
        const fs::path temp = dir / (".tmp42." + std::to_string(pid) + ".tmp");
        duringSave += fs::exists(temp);

        std::string json;
        ASSERT_NO_THROW(json = bf::savecodec::decode(bf::savefiles::readFile(file), phrase));
        const auto record = bf::recordjson::read(json);
        ASSERT_TRUE(record) << json;
        EXPECT_EQ(record->RocketCount, 1000 + run) << json;
        EXPECT_EQ(record->LvlAvailabilityList, recordOfRun(run).LvlAvailabilityList) << json;
        if (*record == recordOfRun(run))
            ++previous;
        else
            ++saved;
    }
    close(watch);
    // A start after all those kills sweeps what they left and saves as usual.
    waitpid(startGame(dir.path()), &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp42."), std::string::npos) << e.path();
    std::printf("crash safety: %d runs killed, %d of them while saving; files lost 0; "
                "holding the record from before the run %d, one the run saved %d\n",
                runs, duringSave, previous, saved);
    RecordProperty("runs", runs);
    RecordProperty("killed_while_saving", duringSave);
}

}  // namespace
