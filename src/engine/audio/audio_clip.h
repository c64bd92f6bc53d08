#pragma once
// Sound data in memory: 16-bit samples, interleaved by channel. Clips are
// shared (templates and their copies play the same one), hence shared_ptr.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bf {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;              // 1 or 2
    std::vector<int16_t> samples;  // frames() * channels values

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

struct ClipLoad {
    ClipPtr clip;       // null when the data could not be read
    std::string error;  // why, when clip is null
};

// WAV (PCM 8/16/24/32-bit or 32/64-bit float) or Ogg Vorbis, told apart by content.
ClipLoad decodeClip(std::span<const uint8_t> bytes, std::string name);
ClipLoad decodeWav(std::span<const uint8_t> bytes, std::string name);
ClipLoad decodeOgg(std::span<const uint8_t> bytes, std::string name);
// Reads a file; the clip is named after the file's stem.
ClipLoad loadClip(const std::filesystem::path& file);

}  // namespace bf
