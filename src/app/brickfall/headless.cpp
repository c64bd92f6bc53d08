#include "app/brickfall/headless.h"

#include <cstdio>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/summary.h"
#include "engine/core/scene.h"

namespace bf::app {
namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;  // real time of one headless frame
}

int runHeadless(const Options& options) {
    Scene scene;
    buildGameScene(scene, options);
    long frames = 0;
    const long maxFrames = options.frames.value_or(options.seconds ? -1 : 1);
    auto done = [&] {
        if (maxFrames >= 0 && frames >= maxFrames) return true;
        return options.seconds && scene.time().time + 1e-9 >= *options.seconds;
    };
    while (!done()) {
        scene.frame(kFrameSeconds);
        ++frames;
    }
    Summary summary;
    summary.set("frames", static_cast<long long>(frames));
    summary.set("game_seconds", scene.time().time);
    summary.set("objects", static_cast<long long>(scene.objectCount()));
    std::printf("%s\n", summary.json().c_str());
    return 0;
}

}  // namespace bf::app
