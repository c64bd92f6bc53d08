#include "engine/platform/quality.h"

#include <algorithm>

#include "engine/core/particles.h"

namespace bf::platform {

const std::vector<QualityLevel>& defaultQualityLevels() {
    static const std::vector<QualityLevel> levels = {
        {0, 0, 0.25f},     // no shadows, no anti-aliasing, a quarter of the particles
        {1024, 0, 0.5f},
        {1024, 2, 0.75f},
        {2048, 4, 1.0f},
        {2048, 4, 1.0f},   // the same picture; the game adds debris effects above 3
        {4096, 8, 1.0f},
    };
    return levels;
}

Quality::Quality(int level, std::vector<QualityLevel> levels) : levels_(std::move(levels)) {
    if (levels_.empty()) levels_.push_back({});
    setLevel(level, true);
}

void Quality::setLevel(int level, bool applyExpensiveChanges) {
    level_ = std::clamp(level, 0, levelCount() - 1);
    const QualityLevel& want = levels_[size_t(level_)];
    if (applyExpensiveChanges) {
        current_ = want;
    } else {
        current_.particleDetail = want.particleDetail;
    }
    ParticleSystem::setDetail(current_.particleDetail);
    ++version_;
}

}  // namespace bf::platform
