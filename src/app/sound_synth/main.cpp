// sound_synth [DIR]: writes the game's sounds into DIR (assets/sounds by default).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/wav.h"
#include "sounds.h"

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: sound_synth [output directory]\n");
        return 2;
    }
    const std::filesystem::path dir = argc == 2 ? argv[1] : "assets/sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const auto& sound : synth::allSounds()) {
        bf::AudioClip clip = sound.make();
        std::string error;
        if (!bf::writeWav(dir / sound.file, clip, error)) {
            std::fprintf(stderr, "sound_synth: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", (dir / sound.file).c_str(), clip.length());
    }
    return 0;
}
