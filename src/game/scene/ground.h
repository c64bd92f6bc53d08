#pragma once
// The ground that buildings stand on: a large static box tagged "base" whose
// top face is the plane y = 0.
#include "engine/core/scene.h"

namespace bf {

// What bodies land on: far beyond where the fog has swallowed a falling sphere.
inline constexpr Vec3 kGroundSize{2000.0f, 1.0f, 2000.0f};
// What is drawn: past the cameras' far clip from wherever the orbit can take
// them, so the ground meets the sky at the horizon and its edge never shows.
inline constexpr Vec3 kGroundDrawnSize{12000.0f, 1.0f, 12000.0f};

GameObject& makeGround(Scene& scene);

}  // namespace bf
