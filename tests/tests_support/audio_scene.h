#pragma once
// A scene with the Audio service and one object carrying a source; for the
// audio tests over either backend.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace bf::test {

struct AudioScene {
    explicit AudioScene(std::unique_ptr<AudioBackend> backend)
        : audio(&scene.setService(std::make_unique<Audio>(std::move(backend)))),
          obj(&scene.create("source")),
          source(&obj->add<AudioSource>()) {}

    Scene scene;
    Audio* audio;
    GameObject* obj;
    AudioSource* source;
};

}  // namespace bf::test
