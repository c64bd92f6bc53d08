/*
 * Decodes a whole Ogg Vorbis stream in one call of stb_vorbis and copies the result into a clip.
 * The library allocates the sample array with malloc, so the paths after the call free it.
 */
#include <climits>
#include <cstdlib>

#include "engine/audio/audio_clip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace bf {

ClipLoad decodeOgg(std::span<const uint8_t> bytes, std::string name) {
    // The library takes the length as an int.
    if (bytes.size() > size_t(INT_MAX)) return {nullptr, "Ogg file too large"};
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) {
        std::free(pcm);
        return {nullptr, "not a readable Ogg Vorbis stream"};
    }
    if (channels < 1 || channels > 2 || rate < 1) {
        std::free(pcm);
        return {nullptr, "unsupported Ogg Vorbis stream (" + std::to_string(channels) +
                             " channels; mono or stereo only)"};
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    clip->channels = channels;
    // The frame count is per channel: 100 stereo frames are 200 values.
    clip->samples.assign(pcm, pcm + size_t(frames) * size_t(channels));
    std::free(pcm);
    return {std::move(clip), {}};
}

}  // namespace bf
