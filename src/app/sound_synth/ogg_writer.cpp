/*
 * Encodes a clip to Ogg Vorbis in memory and then writes the result to disk in one go. An Encoder
 * is used once: start sets up libvorbis and emits the headers, write feeds the samples and closes
 * the stream, and bytes gives the finished file. Samples become blocks, blocks become packets, and
 * packets are gathered into pages that are appended to one byte vector.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {
namespace {

constexpr int kSerial = 0x62660001;
constexpr int kChunkFrames = 4096;

class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    ~Encoder() {
        // These three states exist only once start has got past the encoder setup; clearing goes
        // in reverse order of creation.
        if (streaming_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool start(const bf::AudioClip& clip, float quality) {
        // Fails when libvorbis has no mode for this rate, channel count and quality. The
        // destructor then clears only info_ and comment_.
        if (vorbis_encode_init_vbr(&info_, clip.channels, clip.sampleRate, quality) != 0)
            return false;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kSerial);
        streaming_ = true;
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers stand on pages of their own, as players expect.
        while (ogg_stream_flush(&stream_, &page_)) appendPage();
        return true;
    }

    void write(const bf::AudioClip& clip) {
        const size_t frames = clip.frames();
        const int channels = clip.channels;
        for (size_t at = 0; at < frames; at += kChunkFrames) {
            // 10000 frames go in as 4096, 4096 and 1808.
            const int n = int(std::min<size_t>(kChunkFrames, frames - at));
            float** buf = vorbis_analysis_buffer(&dsp_, n);
            // Vorbis wants one float array per channel, so the interleaved samples are split here
            // and scaled to the range from -1 to just below 1.
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] =
                        float(clip.samples[(at + size_t(i)) * size_t(channels) + size_t(c)]) /
                        32768.0f;
            vorbis_analysis_wrote(&dsp_, n);
            drain();
        }
        // Zero samples mark the end of the stream. Only then does the encoder release its last
        // blocks, and the flush after drain writes out the page that is still partly filled.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
        while (ogg_stream_flush(&stream_, &page_)) appendPage();
    }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void drain() {
        ogg_packet packet;
        // Takes every block that is ready; one write may complete none or several. Rate management
        // sits between analysis and packets, so packets are fetched from it.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_)) appendPage();
            }
        }
    }
    // The page points into memory owned by the stream, so it is copied before the next page is
    // requested.
    void appendPage() {
        bytes_.insert(bytes_.end(), page_.header, page_.header + page_.header_len);
        bytes_.insert(bytes_.end(), page_.body, page_.body + page_.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    ogg_page page_{};
    bool streaming_ = false;
    std::vector<uint8_t> bytes_;
};

}  // namespace

bool writeOgg(const std::filesystem::path& file, const bf::AudioClip& clip, float quality,
              std::string& error) {
    Encoder enc;
    // The channel test comes first, so an unsupported count never reaches the encoder.
    if (clip.channels < 1 || clip.channels > 2 || !enc.start(clip, quality)) {
        error = "cannot encode " + file.string() + " as Ogg Vorbis";
        return false;
    }
    enc.write(clip);
    // Opened only after encoding, so a clip that cannot be encoded leaves an existing file as it
    // was.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(enc.bytes().data()),
              std::streamsize(enc.bytes().size()));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace synth
