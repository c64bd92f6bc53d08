/*
 * Turns a sound file into a clip: the whole file is read into memory, its first four bytes choose
 * the decoder, and failures come back as a null clip with a reason instead of an exception type of
 * their own.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace bf {

namespace {
bool startsWith(std::span<const uint8_t> bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}
}  // namespace

ClipLoad decodeClip(std::span<const uint8_t> bytes, std::string name) {
    if (startsWith(bytes, "RIFF")) return decodeWav(bytes, std::move(name));
    if (startsWith(bytes, "OggS")) return decodeOgg(bytes, std::move(name));
    return {nullptr, "neither a WAV nor an Ogg Vorbis file"};
}

ClipLoad loadClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, "cannot open " + file.string()};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) return {nullptr, "cannot read " + file.string()};
    ClipLoad r = decodeClip(bytes, file.stem().string());
    // The decoders are given only bytes and a name, so the path is put before their reason here.
    if (!r.clip) r.error = file.string() + ": " + r.error;
    return r;
}

}  // namespace bf
