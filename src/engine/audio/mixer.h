#pragma once
// The audio mixer: a tree of groups under "Master", each with a volume in
// decibels, and exposed parameters: names bound to a group's volume that the
// game sets and reads in decibels.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bf {

// Volumes are kept in this range; the floor is silence.
inline constexpr float kMixerMinDb = -80.0f;
inline constexpr float kMixerMaxDb = 20.0f;

// Linear gain of a level in decibels: 1 at 0 dB, 0 at or below the floor.
float dbToGain(float db);

struct MixerGroup {
    std::string name;
    int parent = -1;  // -1 for the master group only
    float volumeDb = 0;
};

class AudioMixer {
public:
    static constexpr int kMaster = 0;

    AudioMixer();

    // The new group's index. A name already in use returns that group.
    int addGroup(std::string name, int parent = kMaster);
    // -1 when there is no such group.
    int findGroup(std::string_view name) const;
    const MixerGroup& group(int index) const { return groups_[size_t(index)]; }
    int groupCount() const { return int(groups_.size()); }
    void setVolumeDb(int group, float db);

    // Binds `parameter` to the volume of `group`.
    void exposeVolume(std::string parameter, int group);
    // False for an unknown name or a NaN level, which change nothing. Levels
    // are clamped to the mixer's range, so minus infinity is silence.
    bool setFloat(std::string_view parameter, float db);
    bool getFloat(std::string_view parameter, float& db) const;

    // Linear gain of a group, its parents' included.
    float gain(int group) const;

private:
    std::vector<MixerGroup> groups_;
    std::unordered_map<std::string, int> exposed_;
};

}  // namespace bf
