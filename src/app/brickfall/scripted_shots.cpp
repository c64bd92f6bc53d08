#include "app/brickfall/scripted_shots.h"

#include <cmath>
#include <iterator>

#include "engine/core/camera.h"
#include "engine/physics/physics.h"
#include "game/weapons/shot_controller.h"

namespace bf::app {
namespace {

constexpr double kFirstShotAt = 1.0;  // game seconds, once the building stands
constexpr double kShotEvery = 1.5;
constexpr double kAfterLastShot = 5.0;

// Where a later shot lands, in the building's own terms so that it hits
// whatever the level's size and the camera: a share of the height from the
// lowest blocks, and a share of the width seen from the camera off the middle.
// The two after the first go at the lower storeys, left and right.
struct Aim {
    float up;
    float side;
};
constexpr Aim kLaterShots[] = {{0.15f, -0.25f}, {0.15f, 0.25f}, {0.3f, 0.0f},
                               {0.45f, -0.3f},  {0.45f, 0.3f},  {0.6f, 0.0f}};
constexpr int kAimTries = 8;
constexpr float kCloseEnough = 0.1f;  // metres from the wanted height

Vec2 onScreen(const Camera& cam, Vec3 world) {
    Vec3 s = cam.worldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

Vec2 ScriptedShots::aimPoint(const Scene& scene, const MainScene& main, long shot) const {
    const Camera* cam = main.camera ? main.camera->get<Camera>() : nullptr;
    const GameObject* centre = main.orbitCentre.get();
    if (!cam || !centre) return {640, 360};
    // The first shot at the middle of the building on screen: the one-shot
    // measure of every level fires it.
    const Vec2 middle = onScreen(*cam, centre->position());
    const PhysicsWorld* world = scene.service<PhysicsWorld>();
    const ShotController* shooter = main.shot.get();
    if (shot == 0 || !framing_ || !world || !shooter) return middle;

    const Aim& aim = kLaterShots[size_t(shot - 1) % std::size(kLaterShots)];
    const BuildingFraming& f = *framing_;
    Vec3 right = main.camera->right();
    right.y = 0;
    right = right.lengthSquared() > 1e-8f ? normalize(right) : Vec3::right();
    const float width = std::abs(f.size.x * right.x) + std::abs(f.size.z * right.z);
    const float wanted = f.centre.y - f.size.y * 0.5f + aim.up * f.size.y;
    Vec3 at = f.centre + right * (aim.side * width);
    at.y = wanted;
    // Seen from above, a point inside the building shows on screen where the
    // ray meets its front higher up: move the point until the ray meets the
    // building at the wanted height, and keep the closest tap that hits.
    std::optional<Vec2> best;
    float bestOff = 0;
    for (int i = 0; i < kAimTries; ++i) {
        const Vec2 tap = onScreen(*cam, at);
        const Ray ray = cam->screenPointToRay(tap);
        // Only as far as the building reaches: through a hole a ray may meet
        // a piece far behind it.
        const float reach = distance(ray.origin, f.centre) + f.size.length();
        RaycastHit hit;
        if (!world->raycast(ray.origin, ray.direction, reach, shooter->brickLayer, hit)) {
            at.y += 0.05f * f.size.y + 0.5f;  // under or past the building: higher
            continue;
        }
        const float off = hit.point.y - wanted;
        if (!best || std::abs(off) < bestOff) {
            best = tap;
            bestOff = std::abs(off);
        }
        if (bestOff < kCloseEnough) break;
        at.y -= off;
    }
    return best.value_or(middle);
}

void ScriptedShots::beforeFrame(const Scene& scene, ScriptedInput& input, const MainScene& main) {
    if (fingerDown_) {
        input.up(0, lastTap_);
        fingerDown_ = false;
    } else if (std::optional<Vec2> tap = nextTap(scene, main)) {
        input.down(0, *tap);
        fingerDown_ = true;
    }
}

std::optional<Vec2> ScriptedShots::nextTap(const Scene& scene, const MainScene& main) {
    const double now = scene.time().time - from_;
    if (started_ >= wanted_ || now < kFirstShotAt || (started_ > 0 && now - lastShotAt_ < kShotEvery))
        return std::nullopt;
    if (started_ == 0) framing_ = frameOfStandingBlocks(scene);
    lastTap_ = aimPoint(scene, main, started_);
    ++started_;
    lastShotAt_ = now;
    return lastTap_;
}

double ScriptedShots::endOf(long shots) {
    return kFirstShotAt + kShotEvery * double(shots - 1) + kAfterLastShot;
}

}  // namespace bf::app
