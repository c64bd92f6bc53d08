/*
 * Reads WAV files into 16-bit clips and writes clips back as 16-bit PCM. Reading walks the chunks
 * up to the first data chunk, checks the format found on the way, then converts sample by sample.
 * Writing builds the complete file in memory first and puts it in place with a rename. Numbers are
 * assembled byte by byte in little-endian order, so neither the host's byte order nor alignment
 * matters.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_clip.h"

namespace bf {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int16_t fromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    // Clamping comes before the scaling, as louder float samples would not fit in 16 bits. 1.0
    // becomes 32767 and -1.0 becomes -32767.
    v = std::clamp(v, -1.0, 1.0);
    return int16_t(std::lround(v * 32767.0));
}

// One sample of `bits` at p, as 16 bits.
int16_t sampleAt(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            uint32_t u = u32(p);
            // The bits are copied, not converted: u holds the float's pattern, not its value.
            std::memcpy(&f, &u, 4);
            return fromFloat(f);
        }
        double d;
        uint64_t u = uint64_t(u32(p)) | uint64_t(u32(p + 4)) << 32;
        std::memcpy(&d, &u, 8);
        return fromFloat(d);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            return int16_t((int(p[0]) - 128) * 256);
        case 16:
            return int16_t(u16(p));
        case 24:
            // Skips the lowest of the three bytes and keeps the upper two, sign included.
            return int16_t(u16(p + 1));
        default:
            return int16_t(u16(p + 2));  // 32: keep the top 16 bits
    }
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Returns an empty string for a format sampleAt can read, otherwise the reason for refusing it.
std::string checkFormat(const Format& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "unsupported WAV encoding " + std::to_string(f.tag) + " (PCM or float only)";
    if (f.channels < 1 || f.channels > 2)
        return "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)";
    if (f.sampleRate < 1 || f.sampleRate > kMaxSampleRate)
        return "bad sample rate " + std::to_string(f.sampleRate);
    bool bitsOk = f.tag == kFormatPcm
                      ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                      : (f.bits == 32 || f.bits == 64);
    if (!bitsOk) return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    // Stereo at 24 bits must give 6. This also rules out 0, by which decodeWav divides, and keeps
    // its sample offsets inside the data.
    if (f.blockAlign != f.channels * f.bits / 8) return "inconsistent block alignment";
    return {};
}

}  // namespace

ClipLoad decodeWav(std::span<const uint8_t> bytes, std::string name) {
    // The length is tested first, so the comparisons stay within the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {nullptr, "not a WAV file"};
    Format fmt;
    bool haveFmt = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    // The RIFF size is often wrong in the wild; the chunks themselves are trusted.
    size_t pos = 12;
    // Needs room for a chunk's 8-byte header; a shorter tail is ignored. Chunks after the data are
    // not looked at.
    while (pos + 8 <= bytes.size() && !haveData) {
        const uint8_t* h = bytes.data() + pos;
        uint32_t size = u32(h + 4);
        size_t body = pos + 8;
        // Compared with what is left rather than added to body, so a huge size cannot overflow the
        // sum. The loop condition ensures that body is within the buffer.
        if (size > bytes.size() - body) return {nullptr, "truncated WAV file"};
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16) return {nullptr, "WAV format chunk too short"};
            const uint8_t* f = bytes.data() + body;
            fmt.tag = u16(f);
            fmt.channels = u16(f + 2);
            // Capped at one above the limit: the value then fits an int and checkFormat still
            // refuses it.
            fmt.sampleRate = int(std::min<uint32_t>(u32(f + 4), kMaxSampleRate + 1));
            fmt.blockAlign = u16(f + 12);
            fmt.bits = u16(f + 14);
            if (fmt.tag == kFormatExtensible) {
                if (size < 40) return {nullptr, "WAV extensible format chunk too short"};
                fmt.tag = u16(f + 24);  // the sub-format GUID starts with the plain tag
            }
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!haveFmt) return {nullptr, "WAV data before its format chunk"};
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // This may land one past the end after an odd last chunk without padding, which just ends
        // the loop.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFmt) return {nullptr, "WAV file without a format chunk"};
    if (!haveData) return {nullptr, "WAV file without a data chunk"};
    if (std::string err = checkFormat(fmt); !err.empty()) return {nullptr, err};

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = fmt.sampleRate;
    clip->channels = fmt.channels;
    const int width = fmt.bits / 8;
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames and 4 samples.
    const size_t count =
        data.size() / size_t(fmt.blockAlign) * size_t(fmt.channels);  // whole frames
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        clip->samples[i] = sampleAt(data.data() + i * size_t(width), fmt.tag, fmt.bits);
    return {std::move(clip), {}};
}

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    // Sized up front, because the helpers below write at a running position and do not grow the
    // vector.
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    size_t at = 0;
    auto put16 = [&](uint32_t v) {
        out[at++] = uint8_t(v);
        out[at++] = uint8_t(v >> 8);
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        std::memcpy(out.data() + at, t, 4);
        at += 4;
    };
    const uint32_t channels = uint32_t(clip.channels);
    const uint32_t rate = uint32_t(clip.sampleRate);
    tag("RIFF");
    // Counts what follows this field: the other 36 header bytes and the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(kFormatPcm);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : clip.samples) put16(uint16_t(s));
    return out;
}

bool writeWav(const std::filesystem::path& file, const AudioClip& clip, std::string& error) {
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate < 1) {
        error = "cannot write " + file.string() + ": bad clip format";
        return false;
    }
    std::vector<uint8_t> bytes = encodeWav(clip);
    // Through a side file, so a failed write leaves the old file whole.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes what is still buffered, so a write that fails only then is caught by the
        // next test.
        if (out) out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            error = "cannot write " + file.string();
            return false;
        }
    }
    std::error_code ec;
    // The side file sits in the same directory, so the rename does not have to cross file systems.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace bf
