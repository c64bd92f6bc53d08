// Opening the sound card. OpenAL reads its driver list once per process, so
// each case runs this test program again with the list in its environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio_openal/openal_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests_support/process.h"

namespace bf {
namespace {

constexpr const char* kChildVar = "BF_OPEN_DEVICE_CHILD";

// In the child: open the device, play a little on it, report.
void runChild() {
    log::Capture logs;
    auto backend = openAudioDevice();
    std::string kind(backend->name());
    Scene scene;
    scene.setService(std::make_unique<Audio>(std::move(backend)));
    auto& s = scene.create("s").add<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(4410, 1000);
    s.clip = clip;
    s.play();
    for (int i = 0; i < 3; ++i) scene.frame(0.02f);
    std::cout << "backend=" << kind << " lines=" << logs.lines().size() << "\n";
    for (auto& l : logs.lines()) std::cout << "log: " << l.text << "\n";
}

TEST(OpenDeviceTest, NoDeviceMeansSilenceAndOneLineAWorkingOneIsUsed) {
    if (std::getenv(kChildVar)) {
        runChild();
        return;
    }
    struct Case {
        const char* drivers;
        bool silent;
    };
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (Case c : {Case{"alsa", true}, Case{"null", false}}) {
        SCOPED_TRACE(c.drivers);
        auto r = test::run(std::string("ALSOFT_DRIVERS=") + c.drivers + " " + kChildVar + "=1 '" +
                           self + "' --gtest_filter=OpenDeviceTest.* 2>&1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("lines=1"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("backend=silent") != std::string::npos, c.silent) << r.out;
        if (c.silent) {
            EXPECT_NE(r.out.find("log: sound off: no audio output device"), std::string::npos)
                << r.out;
            // The libraries' own complaints do not reach the terminal.
            EXPECT_EQ(r.out.find("ALSA lib"), std::string::npos) << r.out;
        }
    }
}

}  // namespace
}  // namespace bf
