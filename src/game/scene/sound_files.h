#pragma once
// Sounds from the assets' sounds folder.
#include "engine/audio/audio_clip.h"

namespace bf {

// The clip of a file in the sounds folder; null (and a warning) when it cannot be read.
ClipPtr loadSound(const char* file);

}  // namespace bf
