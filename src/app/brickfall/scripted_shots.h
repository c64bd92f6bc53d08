#pragma once
// The scripted taps at the building: the first at its middle once it
// stands, then one every 1.5 game seconds: the next two at its lower storeys,
// left and right of the middle, where what carries the storeys above stands;
// later ones higher up. Benchmarks fire the same shots.
#include <optional>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/scene/building_framing.h"
#include "game/scene/main_scene.h"

namespace bf::app {

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;  // real time of one headless frame

class ScriptedShots {
public:
    // `from`: the game time the level started at; the taps are timed from it.
    explicit ScriptedShots(long shots, double from = 0) : wanted_(shots), from_(from) {}
    // Before each frame: lifts the finger of the last tap or starts the next.
    void beforeFrame(const Scene& scene, ScriptedInput& input, const MainScene& main);
    // The next tap's screen point (y up, as Input gives it) when one is due
    // now; the window turns it into a click.
    std::optional<Vec2> nextTap(const Scene& scene, const MainScene& main);
    // Game time at which a run with this many shots has seen the last settle.
    static double endOf(long shots);

private:
    Vec2 aimPoint(const Scene& scene, const MainScene& main, long shot) const;

    long wanted_;
    double from_;
    long started_ = 0;
    bool fingerDown_ = false;
    double lastShotAt_ = 0;
    Vec2 lastTap_;
    std::optional<BuildingFraming> framing_;  // of the building as it stood at the first shot
};

}  // namespace bf::app
