// Installs the game into a scratch prefix and plays it from there, the way a
// player's distribution would put it on their disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/assets_dir.h"
#include "tests_support/process.h"

namespace fs = std::filesystem;
using bf::test::run;

namespace {

// The exit status of "command -v" is the whole answer: 0 when the shell can find the program. Its
// output is thrown away, so nothing leaks into the test log.
bool have(const char* program) {
    return run(std::string("command -v ") + program + " >/dev/null 2>&1").exitCode == 0;
}

// All the tests share one installed tree, built once before the first of them and removed after
// the last. They may read it freely, but a test that changed a file under prefix() would change it
// for the others too.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps two test runs on one machine apart. The remove_all below clears
        // what an earlier run with the same id may have left behind.
        root_ = fs::temp_directory_path() / ("brickfall-install-" + std::to_string(getpid()));
        fs::remove_all(root_);
        // BRICKFALL_BUILD_DIR has to be a string literal, because it is joined to its neighbours
        // at compile time. Folding stderr into stdout puts the installer's own message into r.out
        // for the assertion.
        auto r = run("cmake --install " BRICKFALL_BUILD_DIR " --prefix " +
                     (root_ / "first").string() + " 2>&1");
        // A fatal failure leaves this function at once, so the rename is not attempted on a tree
        // that was never completed.
        ASSERT_EQ(r.exitCode, 0) << r.out;
        // Moved after installing: the game must find its content relative to itself.
        fs::rename(root_ / "first", root_ / "moved");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    static fs::path prefix() { return root_ / "moved"; }
    static inline fs::path root_;
};

TEST_F(Installed, PutsEveryFileWhereLinuxLooks) {
    const std::string id = BRICKFALL_APP_ID;
    const std::string files[] = {"bin/brickfall",
                                 "bin/brickfall-save",
                                 "share/brickfall/levels.json",
                                 "share/brickfall/locale/en.json",
                                 "share/brickfall/locale/ru.json",
                                 "share/applications/" + id + ".desktop",
                                 "share/metainfo/" + id + ".metainfo.xml",
                                 "share/man/man6/brickfall.6.gz",
                                 "share/man/man6/brickfall-save.6.gz",
                                 "share/doc/brickfall/copyright"};
    // EXPECT rather than ASSERT, so a single run names each missing file.
    for (const auto& f : files) EXPECT_TRUE(fs::is_regular_file(prefix() / f)) << f;
    // For 16 the path is share/icons/hicolor/16x16/apps/ followed by the application id and .png.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string s = std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(prefix() / "share/icons/hicolor" / (s + "x" + s) / "apps" /
                                        (id + ".png")))
            << size;
    }
    EXPECT_FALSE(fs::exists(prefix() / "share/brickfall/buildings/src"))
        << "authoring sources are not shipped";
}

TEST_F(Installed, GameFindsItsContentBesideItselfAndPlays) {
    const std::string exe = (prefix() / "bin/brickfall").string();
    // Unsetting the variable keeps a developer's own environment from pointing the game at other
    // content. The newline in the text searched for pins the end of the path, so a longer
    // directory name would not match.
    auto version = run("env -u BRICKFALL_ASSETS_DIR " + exe + " --version");
    EXPECT_NE(version.out.find("assets: " + (prefix() / "share/brickfall").string() + "\n"),
              std::string::npos)
        << version.out;

    // The test never creates this directory; the game has to. It lies under root_, so the suite's
    // clean-up takes it away too.
    const fs::path data = root_ / "data";
    auto r = run("env -u BRICKFALL_ASSETS_DIR -u BRICKFALL_DATA_DIR " + exe +
                 " --headless --level 1 --frames 30 --data-dir " + data.string() + " 2>/dev/null");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string summary = bf::test::lastLine(r.out);
    EXPECT_NE(summary.find("\"blocks\":"), std::string::npos) << summary;
    // The comma makes this match a count of exactly zero: "blocks":10, does not contain
    // "blocks":0, and passes.
    EXPECT_EQ(summary.find("\"blocks\":0,"), std::string::npos) << summary;
    EXPECT_TRUE(fs::is_regular_file(data / "tmp42"));

    // The override still wins.
    auto overridden = run("BRICKFALL_ASSETS_DIR=/nowhere " + exe + " --version");
    EXPECT_NE(overridden.out.find("assets: /nowhere\n"), std::string::npos) << overridden.out;
}

TEST_F(Installed, DesktopEntryAndMetainfoValidate) {
    const std::string id = BRICKFALL_APP_ID;
    // Skipped only when both validators are missing. With one installed, its half runs and the
    // other half is passed over.
    if (!have("desktop-file-validate") && !have("appstreamcli"))
        GTEST_SKIP() << "no validators installed";
    if (have("desktop-file-validate")) {
        auto r = run("desktop-file-validate " +
                     (prefix() / "share/applications" / (id + ".desktop")).string() + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // This validator can print warnings and still exit with 0, so its output has to be empty
        // as well.
        EXPECT_EQ(r.out, "");
    }
    if (have("appstreamcli")) {
        auto r = run("appstreamcli validate --no-net " +
                     (prefix() / "share/metainfo" / (id + ".metainfo.xml")).string() + " 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
    }
}

TEST_F(Installed, ManualPageListsEveryOption) {
    auto page = run("gzip -dc " + (prefix() / "share/man/man6/brickfall.6.gz").string());
    ASSERT_EQ(page.exitCode, 0);
    for (const char* exe : {"bin/brickfall", "bin/brickfall-save"}) {
        auto help = run((prefix() / exe).string() + " --help");
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 is a "starts with" test: only help lines indented by two
            // spaces and opening with a long option count.
            if (line.rfind("  --", 0) != 0) continue;
            const auto dash = line.find("--");
            // For "  --level N" dash is 2 and the next space is at 9, so seven characters are
            // taken: "--level". With no space after the option, find returns npos and substr stops
            // at the end of the line.
            std::string option = line.substr(dash, line.find(' ', dash) - dash);
            std::string roff;
            // Manual pages write a hyphen as \-, so "--data-dir" is looked up as "\-\-data\-dir".
            for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
            // The options of both programs are looked up in the one brickfall page.
            EXPECT_NE(page.out.find(".B " + roff), std::string::npos) << exe << " " << option;
        }
    }
}

}  // namespace
