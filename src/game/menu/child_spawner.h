#pragma once
// Fills its own object with five copies of a template, one a frame over its
// first five frames, each at the object's position with no rotation. It runs
// once: deactivating and activating the object again does not restart it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bf {

class ChildSpawner : public Behaviour<ChildSpawner> {
public:
    static constexpr int32_t kCopies = 5;

    Ref<GameObject> go;  // the template
    int32_t spawnedCount = 0;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace bf
