/*
 * Keeps the group tree as a flat vector in which a parent is an index, with the master at 0.
 * Levels are stored in decibels and turned into a linear factor only when gain is asked for.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace bf {

float dbToGain(float db) {
    // Negated so that NaN ends up as silence too. Above the floor, 20 dB gives 10 and -20 dB gives
    // 0.1.
    if (!(db > kMixerMinDb)) return 0;
    return std::pow(10.0f, std::min(db, kMixerMaxDb) / 20.0f);
}

AudioMixer::AudioMixer() { groups_.push_back({"Master", -1, 0}); }

int AudioMixer::addGroup(std::string name, int parent) {
    if (int existing = findGroup(name); existing >= 0) return existing;
    // The parent must already exist, so its index is lower than the new group's; gain needs this
    // to finish.
    if (parent < 0 || parent >= groupCount()) parent = kMaster;
    groups_.push_back({std::move(name), parent, 0});
    return groupCount() - 1;
}

int AudioMixer::findGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return int(i);
    return -1;
}

void AudioMixer::setVolumeDb(int group, float db) {
    if (group < 0 || group >= groupCount() || std::isnan(db)) return;
    groups_[size_t(group)].volumeDb = std::clamp(db, kMixerMinDb, kMixerMaxDb);
}

void AudioMixer::exposeVolume(std::string parameter, int group) {
    if (group < 0 || group >= groupCount()) return;
    exposed_[std::move(parameter)] = group;
}

bool AudioMixer::setFloat(std::string_view parameter, float db) {
    auto it = exposed_.find(std::string(parameter));
    if (it == exposed_.end() || std::isnan(db)) return false;
    setVolumeDb(it->second, db);
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& db) const {
    auto it = exposed_.find(std::string(parameter));
    if (it == exposed_.end()) return false;
    // The index was checked in exposeVolume and groups are not removed, so it still holds.
    db = groups_[size_t(it->second)].volumeDb;
    return true;
}

float AudioMixer::gain(int group) const {
    // A group at -20 dB under a master at -20 dB gives 0.01. An unknown index gives 1.
    float g = 1;
    // Parents always precede their children, so the walk ends at the master.
    for (int i = group; i >= 0 && i < groupCount(); i = groups_[size_t(i)].parent)
        g *= dbToGain(groups_[size_t(i)].volumeDb);
    return g;
}

}  // namespace bf
