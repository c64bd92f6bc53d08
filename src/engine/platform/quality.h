#pragma once
// Graphics quality levels: the platform holds the current one, the options
// panel sets it, the renderer and the particle systems follow it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace bf::platform {

struct QualityLevel {
    int shadowMapSize = 0;     // texels per side; 0 draws no shadows
    int msaaSamples = 0;       // 0 for no anti-aliasing
    float particleDetail = 1;  // share of particles emitted
};

// The six levels the game ships, from lowest to highest.
const std::vector<QualityLevel>& defaultQualityLevels();
constexpr int kDefaultQualityLevel = 3;
// The player's choice is kept in the settings file under this key.
inline constexpr std::string_view kQualitySettingKey = "quality";

// A scene service. Changes that reallocate GPU memory (shadow map, anti-aliasing)
// are "expensive": set without applying them, a level changes only the cheap parts
// until a later change applies them.
class Quality {
public:
    explicit Quality(int level = kDefaultQualityLevel,
                     std::vector<QualityLevel> levels = defaultQualityLevels());

    int level() const { return level_; }
    int levelCount() const { return int(levels_.size()); }
    // Clamped to the levels there are.
    void setLevel(int level, bool applyExpensiveChanges = true);
    // What the renderer should use now.
    const QualityLevel& settings() const { return current_; }
    // Bumped whenever settings() changes.
    uint64_t version() const { return version_; }

private:
    std::vector<QualityLevel> levels_;
    int level_ = 0;
    QualityLevel current_;
    uint64_t version_ = 0;
};

}  // namespace bf::platform
