#include "app/brickfall/scripted_shots.h"

#include <iterator>

#include "engine/core/camera.h"

namespace bf::app {
namespace {

constexpr double kFirstShotAt = 1.0;  // game seconds, once the building stands
constexpr double kShotEvery = 1.5;
constexpr double kAfterLastShot = 5.0;

// Taps at the middle of the building, a little to the side each time.
Vec2 aimPoint(const MainScene& main, long shot) {
    const Camera* cam = main.camera ? main.camera->get<Camera>() : nullptr;
    const GameObject* centre = main.orbitCentre.get();
    if (!cam || !centre) return {640, 360};
    Vec3 screen = cam->worldToScreenPoint(centre->position());
    const float offsets[][2] = {{0, 0}, {-40, 20}, {40, -20}, {-20, -40}, {30, 40}, {0, 60}};
    const auto& off = offsets[size_t(shot) % std::size(offsets)];
    return {screen.x + off[0], screen.y + off[1]};
}

}  // namespace

void ScriptedShots::beforeFrame(const Scene& scene, ScriptedInput& input, const MainScene& main) {
    const double now = scene.time().time - from_;
    if (fingerDown_) {
        input.up(0, aimPoint(main, started_ - 1));
        fingerDown_ = false;
    } else if (started_ < wanted_ && now >= kFirstShotAt &&
               (started_ == 0 || now - lastShotAt_ >= kShotEvery)) {
        input.down(0, aimPoint(main, started_));
        fingerDown_ = true;
        ++started_;
        lastShotAt_ = now;
    }
}

double ScriptedShots::endOf(long shots) {
    return kFirstShotAt + kShotEvery * double(shots - 1) + kAfterLastShot;
}

}  // namespace bf::app
