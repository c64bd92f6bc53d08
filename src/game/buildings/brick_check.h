#pragma once
// On every block template: the first hard enough contact decides the block's
// fate. It stays whole (and plays its sound), or a pooled fragment set of
// level 1, 2 or 3 takes its place and the block is destroyed. Either way the
// block is spent and never reacts again. A block whose fragment set the pool
// cannot hand out stays as it is and live, and says so once in the log.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/interface/ui_controller.h"

namespace bf {

struct BrickBreakCounts {
    long long breaks = 0;      // Break performed
    long long fragmented = 0;  // replaced by a fragment set
};

class BrickCheck : public Behaviour<BrickCheck> {
public:
    float minMagnitude = 1;  // impact speed, m/s
    std::string brickTag;    // fragment pool prefix

    Ref<UiController> uiController;
    // Copies of PartsLvlZero, PartsLvlOne and PartsLvlTwo, taken at the first run.
    int32_t partsLvlZero = 0;
    int32_t partsLvlOne = 0;
    int32_t partsLvlTwo = 0;
    Ref<AudioSource> hitSound;
    bool spent = false;
    bool missingPoolReported = false;  // said once that its fragment set is missing

    // The last contact's working values.
    float impactSpeed = 0;
    int breakRoll = 0;
    int flipVariant = 0;
    std::string fragmentPoolName;

    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    void Break();
    void FlipForFragments();

    // Uniform integer in [lo, hi] from the game's random source, unless tests pin it.
    using Draw = std::function<int(int lo, int hi)>;
    static inline Draw drawOverride;
    static int draw(int lo, int hi);

    // Counted over the process, for the headless runner's summary.
    static inline BrickBreakCounts counts;
};

// Speed from which a contact with an object of this tag breaks the block,
// or none (infinity) for tags that never do.
float breakThreshold(float minMagnitude, const std::string& otherTag);

// The extra half turn, in the block's own frame, for a flip variant 1 to 3.
Quat fragmentFlip(const std::string& brickTag, int flipVariant);

// The fragment level (1 to 3) a roll gives with the shares Z, O and T, or 0.
int fragmentLevel(int breakRoll, int32_t z, int32_t o, int32_t t);

}  // namespace bf
