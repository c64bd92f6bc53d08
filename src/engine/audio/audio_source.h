#pragma once
// A sound emitter on a scene object. Its clip plays through the scene's Audio
// service; a source stops when its object is deactivated or it is disabled.
//
// Time: sources play in real time, whatever the time scale, except that a
// time scale of 0 pauses them along with the game. Sources that must go on
// while the game stands still (interface clicks, music) set ignoreTimeScale.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace bf {

class AudioSource : public Behaviour<AudioSource> {
public:
    ClipPtr clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnEnable = false;  // plays `clip` each time the source becomes active
    bool ignoreTimeScale = false;
    float spatialBlend = 0;   // 0: heard flat wherever it is; 1: fully positional
    float minDistance = 1;    // full volume up to here...
    float maxDistance = 500;  // ...then falling as minDistance / distance up to here
    std::string outputGroup;  // mixer group; empty for the master group

    // Plays `clip` from its start, replacing an earlier play() still sounding.
    void play();
    // Plays `oneShot` once on top of whatever this source already plays.
    void playOneShot(ClipPtr oneShot, float volumeScale = 1);
    // Stops everything this source plays.
    void stop();
    // True while anything this source started is sounding (or paused), one-shots included.
    bool isPlaying() const;
    // Seconds into the clip of the last play(), 0 when it is not sounding.
    double time() const;

    void onEnable() override;
    void onDisable() override;
};

// The distance factor of a positional source: 1 up to minDistance, then
// minDistance / distance, held from maxDistance on.
float distanceGain(float distance, float minDistance, float maxDistance);

}  // namespace bf
