// The synthesiser writes the same bytes on every run, and they are the ones
// committed under assets/sounds (so nobody forgot to run scripts/make-sounds).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests_support/process.h"

namespace bf {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> soundFiles(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".wav" || e.path().extension() == ".ogg")
            names.insert(e.path().filename().string());
    return names;
}

TEST(SoundSynthTest, WritesTheCommittedSoundsByteForByte) {
    const fs::path base =
        fs::temp_directory_path() / ("bf_sound_synth_" + std::to_string(getpid()));
    fs::remove_all(base);
    auto synthesise = [](const fs::path& dir) {
        auto r = test::run(std::string("'") + SOUND_SYNTH_EXE + "' '" + dir.string() + "' 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return r.exitCode == 0;
    };
    const fs::path first = base / "first", second = base / "second";
    ASSERT_TRUE(synthesise(first));
    const fs::path committed = BRICKFALL_SOUNDS_DIR;
    ASSERT_EQ(soundFiles(first), soundFiles(committed));
    // The committed bytes come from an earlier run, so matching them shows that
    // every run writes the same. Only a mismatch needs a second run, to tell a
    // synthesiser that varies from a forgotten scripts/make-sounds.
    std::vector<std::string> differing;
    for (const std::string& name : soundFiles(first))
        if (contents(first / name) != contents(committed / name)) differing.push_back(name);
    const bool rerun = !differing.empty() && synthesise(second);
    for (const std::string& name : differing) {
        SCOPED_TRACE(name);
        ADD_FAILURE() << "differs from assets/sounds";
        if (rerun) {
            EXPECT_TRUE(contents(first / name) == contents(second / name)) << "differs between runs";
        }
    }
    fs::remove_all(base);
}

TEST(SoundSynthTest, RefusesBadArguments) {
    auto r = test::run(std::string("'") + SOUND_SYNTH_EXE + "' a b 2>&1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("usage"), std::string::npos) << r.out;
    r = test::run(std::string("'") + SOUND_SYNTH_EXE + "' /proc/nowhere 2>&1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("cannot create /proc/nowhere"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace bf
