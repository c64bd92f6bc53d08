// The synthesiser writes the same bytes on every run, and they are the ones
// committed under assets/sounds (so nobody forgot to run scripts/make-sounds).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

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
    const fs::path first = base / "first", second = base / "second";
    for (const fs::path& dir : {first, second}) {
        auto r = test::run(std::string("'") + SOUND_SYNTH_EXE + "' '" + dir.string() + "' 2>&1");
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    const fs::path committed = BRICKFALL_SOUNDS_DIR;
    ASSERT_EQ(soundFiles(first), soundFiles(committed));
    for (const std::string& name : soundFiles(first)) {
        SCOPED_TRACE(name);
        const std::string bytes = contents(first / name);
        EXPECT_TRUE(bytes == contents(second / name)) << "differs between runs";
        EXPECT_TRUE(bytes == contents(committed / name)) << "differs from assets/sounds";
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
