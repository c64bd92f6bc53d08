#pragma once
// The ground that buildings stand on: a large static box tagged "base" whose
// top face is the plane y = 0.
#include "engine/core/scene.h"

namespace bf {

inline constexpr Vec3 kGroundSize{400.0f, 1.0f, 400.0f};

GameObject& makeGround(Scene& scene);

}  // namespace bf
