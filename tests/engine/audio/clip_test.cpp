// Reading clips: the game's own sound files, the WAV encodings met in the
// wild, Ogg Vorbis, and input that must be refused with a reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav.h"

#ifdef BRICKFALL_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

namespace bf {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// WAV numbers are stored low byte first: 1000 is 0x03E8 and goes out as E8 03. Bits above the
// sixteenth are dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, which is why the shorter tag is written "fmt "
// with a space.
void putTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}
// Chunks start at even offsets, so an odd body gets one zero byte after it. The size field still
// gives the unpadded length: three bytes of body are recorded as 3 and take up 4.
void putChunk(Bytes& b, const char* tag, const Bytes& body) {
    putTag(b, tag);
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The defaults describe 16-bit mono PCM, so each case names only the fields in which it differs.
struct Fmt {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint16_t subTag = 0;  // non-zero: written as an extensible header
};

Bytes fmtBody(const Fmt& f) {
    Bytes b;
    // Bytes in one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 8000 Hz the
    // byte rate below is 32000.
    uint16_t align = uint16_t(f.channels * f.bits / 8);
    // An extensible header has 0xFFFE in this place and gives the real encoding later, in its
    // sub-format.
    put16(b, f.subTag ? 0xFFFE : f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    if (f.subTag) {
        // The length of the extension that follows: 2 bytes of valid bits, 4 of channel mask and
        // 16 of sub-format, which is subTag and the 14 bytes after it.
        put16(b, 22);
        put16(b, f.bits);
        put32(b, 0);
        put16(b, f.subTag);
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), rest, rest + 14);
    }
    return b;
}

Bytes wav(const Fmt& f, const Bytes& data, const Bytes& before = {}) {
    Bytes body;
    putTag(body, "WAVE");
    putChunk(body, "fmt ", fmtBody(f));
    // Copied in as it stands, so the caller has to pass whole chunks with their headers and
    // padding.
    body.insert(body.end(), before.begin(), before.end());
    putChunk(body, "data", data);
    Bytes out;
    putTag(out, "RIFF");
    // The RIFF size counts the "WAVE" tag and the chunks, but not the 8 bytes of the RIFF header
    // itself.
    put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        uint32_t u;
        // Copies the bit pattern of the float, where a cast would convert its value. put32 then
        // fixes the byte order whatever the host's own is.
        std::memcpy(&u, &v, 4);
        put32(b, u);
    }
    return b;
}

TEST(ClipTest, WavEncodingsBecomeSixteenBitSamples) {
    Bytes odd;
    putChunk(odd, "LIST", {'a', 'b', 'c'});  // odd size: padded to four bytes
    struct Case {
        const char* what;
        Bytes file;
        int channels;
        // Interleaved: in stereo, {1, 2, 3, 4} is two frames of left and right.
        std::vector<int16_t> samples;
    };
    // The 8-bit form is centred on 128, so 255 becomes (255 - 128) * 256 = 32512 and 0 becomes
    // -32768. Wider integers keep their top 16 bits: 0x123456 gives 0x1234, and 0xFEDCBA gives
    // 0xFEDC, which is -292. Floats are scaled by 32767 and clamped, so 0.5 rounds to 16384, -1
    // gives -32767 and 2 gives 32767. In the last case six bytes hold one stereo frame of four,
    // and the two left over are dropped.
    const Case cases[] = {
        {"16-bit",
         wav({}, {0, 0, 0xE8, 0x03, 0x18, 0xFC, 0xFF, 0x7F, 0x00, 0x80}),
         1,
         {0, 1000, -1000, 32767, -32768}},
        {"8-bit unsigned", wav({.bits = 8}, {128, 255, 0}), 1, {0, 32512, -32768}},
        {"24-bit keeps the top bits",
         wav({.bits = 24}, {0x56, 0x34, 0x12, 0xBA, 0xDC, 0xFE}),
         1,
         {0x1234, -292}},
        {"32-bit integer",
         wav({.bits = 32}, {0, 0, 0xFF, 0x7F, 0, 0, 0, 0x80}),
         1,
         {32767, -32768}},
        {"32-bit float, clamped",
         wav({.tag = 3, .bits = 32}, floats({0.5f, -1.0f, 2.0f})),
         1,
         {16384, -32767, 32767}},
        {"extensible stereo",
         wav({.channels = 2, .subTag = 1}, {1, 0, 2, 0, 3, 0, 4, 0}),
         2,
         {1, 2, 3, 4}},
        {"odd chunk before the data", wav({}, {7, 0}, odd), 1, {7}},
        {"a partial last frame is dropped", wav({.channels = 2}, {1, 0, 2, 0, 3, 0}), 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipLoad r = decodeClip(c.file, "x");
        ASSERT_TRUE(r.clip) << r.error;
        EXPECT_EQ(r.clip->channels, c.channels);
        EXPECT_EQ(r.clip->samples, c.samples);
        EXPECT_EQ(r.clip->name, "x");
    }
}

TEST(ClipTest, BadFilesAreRefusedWithTheReason) {
    Bytes good = wav({}, {1, 0, 2, 0});
    // The data chunk still claims 4 bytes, but only 3 are there.
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes fmtOnly;
    putTag(fmtOnly, "RIFF");
    // The RIFF size is left at 0. The reason expected for this file concerns its chunks, so the
    // reader has to get past that field.
    put32(fmtOnly, 0);
    putTag(fmtOnly, "WAVE");
    putChunk(fmtOnly, "fmt ", fmtBody({}));
    Bytes dataFirst;
    putTag(dataFirst, "RIFF");
    put32(dataFirst, 0);
    putTag(dataFirst, "WAVE");
    putChunk(dataFirst, "data", {0, 0});
    Bytes badAlign = good;
    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header and 12 into the format body. The
    // right value for 16-bit mono is 2.
    badAlign[32] = 3;  // block align of the format chunk

    struct Case {
        const char* what;
        Bytes file;
        const char* error;
    };
    // The expected text is only a part of the message. Where the format is at fault, the number in
    // it is the one from the header, such as encoding 2 or channel count 3.
    const Case cases[] = {
        {"empty", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg Vorbis file"},
        {"RIFF but not WAVE",
         {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
         "not a WAV file"},
        {"truncated", truncated, "truncated"},
        {"no data", fmtOnly, "without a data chunk"},
        {"data before format", dataFirst, "before its format chunk"},
        {"ADPCM", wav({.tag = 2, .bits = 4}, {0}), "unsupported WAV encoding 2"},
        {"three channels", wav({.channels = 3}, {0, 0, 0, 0, 0, 0}), "channel count 3"},
        {"12-bit", wav({.bits = 12}, {0, 0}), "12 bits"},
        {"rate 0", wav({.rate = 0}, {0, 0}), "bad sample rate 0"},
        {"block alignment", badAlign, "block alignment"},
        {"Ogg page of junk", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}, "Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipLoad r = decodeClip(c.file, "x");
        EXPECT_FALSE(r.clip);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

class ClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test its own directory, even when several
        // test processes run at once. SetUp also clears away what an aborted run left there.
        dir_ = fs::temp_directory_path() /
               ("bf_clip_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ClipFileTest, WrittenWavReadsBackTheSame) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Runs from -30000 to 999 * 61 - 30000 = 30939, which stays inside 16 bits, and no value
    // repeats, so a lost or swapped sample would show.
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(int16_t(i * 61 - 30000));
    std::string error;
    ASSERT_TRUE(writeWav(dir_ / "stereo.wav", clip, error)) << error;
    // No file under the .part name may be left once writing has succeeded.
    EXPECT_FALSE(fs::exists(dir_ / "stereo.wav.part"));
    ClipLoad r = loadClip(dir_ / "stereo.wav");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->name, "stereo");
    EXPECT_EQ(r.clip->sampleRate, 22050);
    EXPECT_EQ(r.clip->channels, 2);
    EXPECT_EQ(r.clip->samples, clip.samples);
    // 1000 samples over two channels are 500 frames, about 0.023 s. Counting samples instead of
    // frames would double the length.
    EXPECT_DOUBLE_EQ(r.clip->length(), 500.0 / 22050);
}

TEST_F(ClipFileTest, MissingOrUnwritableFilesSaySo) {
    ClipLoad r = loadClip(dir_ / "nothing.wav");
    EXPECT_FALSE(r.clip);
    EXPECT_NE(r.error.find("nothing.wav"), std::string::npos) << r.error;

    { std::ofstream(dir_ / "bad.ogg") << "not a sound"; }
    r = loadClip(dir_ / "bad.ogg");
    EXPECT_FALSE(r.clip);
    // The loader puts the file name in front of the decoder's reason.
    EXPECT_NE(r.error.find("bad.ogg: neither"), std::string::npos) << r.error;

    AudioClip clip;
    clip.samples = {1, 2};
    std::string error;
    // The parent directories do not exist and writeWav is not expected to make them. It reports
    // the path it could not write.
    EXPECT_FALSE(writeWav(dir_ / "no" / "such" / "dir.wav", clip, error));
    EXPECT_NE(error.find("dir.wav"), std::string::npos) << error;
}

// The game's sounds as the synthesiser wrote them.
TEST(GameSoundsTest, LoadAndSoundAsMeant) {
    struct Case {
        const char* file;
        int rate;
        double minLength, maxLength;
    };
    const Case cases[] = {
        {"block_hit_stone.wav", 44100, 0.2, 1.0}, {"block_hit_wood.wav", 44100, 0.2, 1.0},
        {"block_hit_glass.wav", 44100, 0.2, 1.5}, {"explosion.wav", 44100, 1.5, 4.0},
        {"ok_click.wav", 44100, 0.03, 0.2},       {"close_click.wav", 44100, 0.03, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClipLoad r = loadClip(fs::path(BRICKFALL_SOUNDS_DIR) / c.file);
        ASSERT_TRUE(r.clip) << r.error;
        const AudioClip& clip = *r.clip;
        EXPECT_EQ(clip.channels, 1);  // mono, so it can be placed in space
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_GE(clip.length(), c.minLength);
        EXPECT_LE(clip.length(), c.maxLength);
        int peak = 0;
        // Widened to int first, as the absolute value of -32768 does not fit in 16 bits.
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
        // About half of full scale. The check after it treats a sample at the very limit as a sign
        // of clipping.
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        // No click at either end.
        EXPECT_EQ(clip.samples.front(), 0);
        EXPECT_EQ(clip.samples.back(), 0);
    }
}

// Three tracks of over a minute, compressed, each its own piece, none
// clipped or starting or ending with a click.
TEST(GameSoundsTest, MusicTracksAreLongSmallAndDistinct) {
    // The tracks are kept past the loop so that each pair can be compared afterwards.
    std::vector<ClipPtr> tracks;
    for (const char* file : {"music_1.ogg", "music_2.ogg", "music_3.ogg"}) {
        SCOPED_TRACE(file);
        const fs::path path = fs::path(BRICKFALL_SOUNDS_DIR) / file;
        EXPECT_LT(fs::file_size(path), 400u * 1000u);
        ClipLoad r = loadClip(path);
        ASSERT_TRUE(r.clip) << r.error;
        const auto& s = r.clip->samples;
        EXPECT_GE(r.clip->length(), 60.0);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        // Nearly zero, where the WAV files must be exactly zero: Vorbis is lossy and does not give
        // back exact samples.
        EXPECT_LT(std::abs(int(s.front())), 100);
        EXPECT_LT(std::abs(int(s.back())), 100);
        // Sound all the way through: no second of silence before the last note dies away.
        const size_t second = size_t(r.clip->sampleRate);
        // Stops short of the end to leave room for the final fade. In a mono track of 60 s the
        // windows start at 0 to 56 s.
        for (size_t at = 0; at + 3 * second < s.size(); at += second) {
            int loudest = 0;
            for (size_t i = at; i < at + second; ++i) loudest = std::max(loudest, std::abs(int(s[i])));
            EXPECT_GT(loudest, 1000) << "silent at " << at / second << " s";
        }
        tracks.push_back(r.clip);
    }
    ASSERT_EQ(tracks.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            const auto &a = tracks[i]->samples, &b = tracks[j]->samples;
            size_t n = std::min(a.size(), b.size()), same = 0;
            // Samples less than 64 apart count as the same. Quiet passages will match by chance,
            // so up to half is allowed; two copies of one track would score 1.
            for (size_t k = 0; k < n; ++k) same += std::abs(int(a[k]) - int(b[k])) < 64 ? 1 : 0;
            EXPECT_LT(double(same) / double(n), 0.5) << "tracks " << i + 1 << " and " << j + 1 << " sound alike";
        }
}

#ifdef BRICKFALL_HAVE_VORBISENC
// A mono sine at `hz`, encoded as Ogg Vorbis in memory.
Bytes encodeOggSine(int rate, double seconds, double hz) {
    Bytes out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // One channel, variable bit rate, at quality 0.5.
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, 1, rate, 0.5f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_page og;
    // A page only points into memory that belongs to the stream and is good until the next call on
    // it, so its bytes are copied out straight away.
    auto appendPage = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // A Vorbis stream has to open with these three packets in this order. The flush after them
    // forces the page out, so that audio starts on a page of its own.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) appendPage();

    const int frames = int(rate * seconds);
    // Room for the whole tone at once: 22050 * 0.5 = 11025 frames. With one channel, only buf[0]
    // is filled.
    float** buf = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i)
        buf[0][i] = float(0.5 * std::sin(2 * std::numbers::pi * hz * i / rate));
    vorbis_analysis_wrote(&vd, frames);
    // Writing zero samples marks the end of the input. Without it the encoder would keep waiting
    // for more and the last blocks would not come out.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet op;
    // Each block is analysed and handed to the bit rate manager, which gives back finished
    // packets. Inside the loop only full pages are taken; the flush after it collects the last,
    // partly filled one.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
            ogg_stream_packetin(&os, &op);
            while (ogg_stream_pageout(&os, &og)) appendPage();
        }
    }
    while (ogg_stream_flush(&os, &og)) appendPage();
    // Released in reverse order of creation. The vorbis_info goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST(ClipTest, OggVorbisDecodesToTheSameSound) {
    Bytes ogg = encodeOggSine(22050, 0.5, 441);
    ClipLoad r = decodeClip(ogg, "tone");
    ASSERT_TRUE(r.clip) << r.error;
    EXPECT_EQ(r.clip->sampleRate, 22050);
    EXPECT_EQ(r.clip->channels, 1);
    // A millisecond is about 22 samples at this rate.
    EXPECT_NEAR(r.clip->length(), 0.5, 0.001);
    // Pitch by upward zero crossings over the middle of the clip, clear of the edges.
    const auto& s = r.clip->samples;
    // One upward crossing per period. The middle 80 percent is 8820 samples or 0.4 s, in which 441
    // Hz crosses about 176 times. One crossing more or less moves the result by 2.5 Hz, so the
    // tolerance of 5 allows for two.
    int crossings = 0;
    const size_t from = s.size() / 10, to = s.size() * 9 / 10;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    double seconds = double(to - from) / 22050;
    EXPECT_NEAR(crossings / seconds, 441, 5);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // The sine was made at half scale, which is about 16384. The tenth either way allows for lossy
    // coding.
    EXPECT_NEAR(peak, 16384, 1600);
}
#else
// The same test name as in the other branch, so a build without the encoder reports a skipped test
// instead of silently having one fewer.
TEST(ClipTest, OggVorbisDecodesToTheSameSound) {
    GTEST_SKIP() << "no Vorbis encoder installed (libvorbis-dev) to make a stream with";
}
#endif

}  // namespace
}  // namespace bf
