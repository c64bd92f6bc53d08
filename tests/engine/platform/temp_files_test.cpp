/*
 * Checks that a sweep removes temporary files left by processes that have ended and spares those
 * of running ones. The owner's pid is part of the file name, so the test needs one dead and one
 * living pid.
 */
#include "engine/platform/temp_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A pid that no process has now: a child that has exited and been reaped.
pid_t deadPid() {
    // The child leaves through _exit so it runs none of the parent's exit handlers. Until waitpid
    // reaps it, the pid would still count as existing.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(TempFiles, StartUpSweepsOnlyTheTemporariesOfProcessesGone) {
    bf::test::TempDir dir;
    const std::string dead = std::to_string(deadPid());
    const std::string alive = std::to_string(getpid());
    const char* gone[] = {"settings.json.tmp"};
    const std::string stale[] = {".tmp42." + dead + ".tmp", ".settings.json." + dead + ".tmp"};
    // Each name misses one condition: a living or non-numeric pid, no leading dot, or no .tmp
    // ending.
    const std::string kept[] = {"tmp42", "tmp42.bad", "settings.json", ".tmp42." + alive + ".tmp",
                                ".tmp42.x.tmp", "notes." + dead + ".tmp", ".tmp42." + dead};
    for (const auto& n : stale) std::ofstream(dir / n) << "x";
    for (const auto& n : kept) std::ofstream(dir / n) << "x";
    std::ofstream(dir / gone[0]) << "x";

    // Two files with the dead pid plus the plain settings.json.tmp.
    EXPECT_EQ(bf::platform::removeStaleTemporaries(dir.path()), 3);
    for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
    EXPECT_FALSE(fs::exists(dir / gone[0]));
    for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
    EXPECT_EQ(bf::platform::temporaryFor(dir / "tmp42"), dir / (".tmp42." + alive + ".tmp"));
    EXPECT_EQ(bf::platform::removeStaleTemporaries(dir / "missing"), 0);
}

}  // namespace
