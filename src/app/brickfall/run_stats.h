#pragma once
// What the headless runner measures while the game runs: physics step times,
// values that turned NaN or infinite, and how far whole blocks have moved.
#include <cstdint>
#include <unordered_map>

#include "engine/core/scene.h"

namespace bf::app {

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
