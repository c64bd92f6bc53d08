// sound_synth [DIR]: writes the game's sounds into DIR (assets/sounds by default).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/wav.h"
#include "ogg_writer.h"
#include "sounds.h"

// Vorbis quality of the music: small files, and its soft synthetic sound survives it.
constexpr float kMusicQuality = 0.1f;

// Returns 0 on success, 1 when a directory or file fails, and 2 after printing the usage, which
// includes a request for help.
int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: sound_synth [output directory]\n");
        return 2;
    }
    const std::filesystem::path dir = argc == 2 ? argv[1] : "assets/sounds";
    std::error_code ec;
    // With an error code this does not throw, and a directory that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Renders and writes one sound at a time. The first failure ends the run, and the files
    // written before it stay.
    for (const auto& sound : synth::allSounds()) {
        bf::AudioClip clip = sound.make();
        std::string error;
        const std::filesystem::path file = dir / sound.file;
        // The extension in the sound table picks the format: ".ogg" goes to the Vorbis writer,
        // anything else becomes WAV.
        const bool written = file.extension() == ".ogg"
                                 ? synth::writeOgg(file, clip, kMusicQuality, error)
                                 : bf::writeWav(file, clip, error);
        if (!written) {
            std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.c_str(), clip.length());
    }
    return 0;
}
