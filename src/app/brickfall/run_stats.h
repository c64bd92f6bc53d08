#pragma once
// What the headless runner measures while the game runs: physics step times,
// values that turned NaN or infinite, and how far whole blocks have moved.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"

namespace bf::app {

// Rides on a projectile and keeps where it first touched a block.
class FirstBrickContact : public Behaviour<FirstBrickContact> {
public:
    std::optional<Vec3> point;
    void onContactBegin(const Contact& contact) override;
};

class RunStats : public SceneSystem {
public:
    // Times each physics step; once a game second, checks every value of the
    // active objects (the physics world checks what it writes back each step).
    void fixedStep(Scene& scene, float dt) override;

    // Remembers where every whole block stands now.
    void recordBlockPlaces(Scene& scene);
    size_t blocksRecorded() const { return places_.size(); }
    // Largest distance of a remaining whole block from its recorded place.
    double maxDisplacement(const Scene& scene) const;
    // Whole blocks now farther than `distance` from their place, plus the
    // recorded blocks that are gone (broken into fragments).
    long long blocksMoved(const Scene& scene, double distance) const;
    // Largest displacement of a whole block recorded farther than `radius`
    // from `point`: how far from a hit the damage reached.
    double maxDisplacementBeyond(const Scene& scene, Vec3 point, double radius) const;
    // Blocks and fragment parts asleep in mid-air: no joint, nothing touching.
    static long long floating(Scene& scene);

    long long steps = 0;
    double stepMsTotal = 0;
    double stepMsMax = 0;
    long long nonFinite = 0;  // found by the once-a-second look
    // Values found NaN or infinite: the physics world's and this look's.
    long long nonFiniteFound(const Scene& scene) const;

private:
    long long fixedSteps_ = 0;
    std::unordered_map<const GameObject*, Vec3> places_;
};

}  // namespace bf::app
