#pragma once
// Ogg Vorbis output for the music: a fraction of the size of 16-bit WAV. The
// stream serial number is fixed, so a run writes the same bytes as the last.
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace synth {

// `quality` is Vorbis VBR quality, -0.1 (smallest) to 1. False, with the
// reason in `error`, when the stream cannot be made or the file written.
bool writeOgg(const std::filesystem::path& file, const bf::AudioClip& clip, float quality,
              std::string& error);

}  // namespace synth
