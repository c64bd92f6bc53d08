/*
 * Checks which source decides the data directory: the override, then BRICKFALL_DATA_DIR, then an
 * absolute XDG_DATA_HOME, then HOME. The first two are used as they stand, while the others get
 * the application's own subdirectory. Each row sets all the sources anew, so no row depends on the
 * one before.
 */
#include "engine/platform/data_dir.h"

#include <gtest/gtest.h>

#include "tests_support/env_var.h"

using bf::platform::dataDirectory;
using bf::platform::setDataDirectoryOverride;

namespace {

struct Case {
    const char* override;
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(DataDirectory, ResolvesInOrder) {
    const Case cases[] = {
        {"/o", "/env", "/xdg", "/home/p", "/o"},
        {nullptr, "/env", "/xdg", "/home/p", "/env"},
        {nullptr, "", "/xdg", "/home/p", "/xdg/brickfall"},
        {nullptr, nullptr, "/xdg", "/home/p", "/xdg/brickfall"},
        {nullptr, nullptr, "relative", "/home/p", "/home/p/.local/share/brickfall"},
        {nullptr, nullptr, "", "/home/p", "/home/p/.local/share/brickfall"},
        {nullptr, nullptr, nullptr, "/home/p", "/home/p/.local/share/brickfall"},
    };
    for (const auto& c : cases) {
        bf::test::ScopedEnv a("BRICKFALL_DATA_DIR", c.dataDir);
        bf::test::ScopedEnv b("XDG_DATA_HOME", c.xdg);
        bf::test::ScopedEnv h("HOME", c.home);
        setDataDirectoryOverride(c.override ? c.override : "");
        EXPECT_EQ(dataDirectory(), std::filesystem::path(c.expected)) << c.expected;
    }
    // The override is process-wide and would otherwise outlast this test.
    setDataDirectoryOverride("");
}

}  // namespace
