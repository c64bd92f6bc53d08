#pragma once
// The ears of the scene, usually on the active camera's object. With several
// listeners active the one enabled last hears; with none, the world origin
// facing +Z does.
#include "engine/core/component.h"

namespace bf {

class AudioListener : public Behaviour<AudioListener> {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace bf
