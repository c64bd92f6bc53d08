// Opening the sound card. OpenAL Soft and the libraries under it report a
// missing device with a dozen lines on stderr; those are held back while the
// device opens, so a machine without sound says so in one line of our own.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/audio/silent_backend.h"
#include "engine/audio_openal/openal_audio.h"
#include "engine/core/log.h"

namespace bf {

namespace {

// Redirects stderr into a temporary file while it lives.
class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? dup(STDERR_FILENO) : -1;
        if (saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
    }
    ~HeldStderr() { release(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Restores stderr and returns what was written meanwhile.
    std::string release() {
        std::string text;
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) text.append(buf, n);
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return text;
    }

private:
    FILE* file_ = nullptr;
    int saved_ = -1;
};

std::string lastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    size_t at = text.rfind('\n');
    return at == std::string::npos ? text : text.substr(at + 1);
}

}  // namespace

std::unique_ptr<AudioBackend> openAudioDevice() {
    std::string error;
    HeldStderr held;
    std::unique_ptr<OpenAlAudio> device = OpenAlAudio::openDevice(error);
    std::string chatter = held.release();
    if (device) {
        // Nothing is hidden from a working device.
        if (!chatter.empty()) std::fputs(chatter.c_str(), stderr);
        log::info("sound: " + std::string(device->name()));
        return device;
    }
    std::string detail = lastLine(chatter);
    log::warning("sound off: " + error + (detail.empty() ? "" : " (" + detail + ")"));
    return std::make_unique<SilentAudio>();
}

}  // namespace bf
