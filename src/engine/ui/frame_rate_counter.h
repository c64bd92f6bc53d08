#pragma once
// Shows the frame rate in the Text on its object ("60 FPS"), counted over a
// short stretch of real time so that slow motion does not change it.
#include "engine/core/component.h"

namespace bf::ui {

class FrameRateCounter : public Behaviour<FrameRateCounter> {
public:
    float interval = 0.5f;  // seconds of real time between readings

    // Frames per second of the last reading; 0 before the first.
    float framesPerSecond() const { return fps_; }

    void onEnable() override;
    void onUpdate() override;

private:
    int frames_ = 0;
    float elapsed_ = 0;
    float fps_ = 0;
};

}  // namespace bf::ui
