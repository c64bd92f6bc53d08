#pragma once
// Writing WAV files: 16-bit PCM, the canonical 44-byte header.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bf {

std::vector<uint8_t> encodeWav(const AudioClip& clip);
// False, with the reason in `error`, when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const AudioClip& clip, std::string& error);

}  // namespace bf
