#include "engine/ui/frame_rate_counter.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/graphics.h"

namespace bf::ui {

void FrameRateCounter::onEnable() {
    // A fresh count: time spent hidden is not frame time.
    frames_ = 0;
    elapsed_ = 0;
}

void FrameRateCounter::onUpdate() {
    ++frames_;
    elapsed_ += scene()->time().unscaledDeltaTime;
    if (elapsed_ < interval || elapsed_ <= 0) return;
    fps_ = float(frames_) / elapsed_;
    frames_ = 0;
    elapsed_ = 0;
    if (auto* t = gameObject().get<Text>())
        t->text = std::to_string(int(std::lround(fps_))) + " FPS";
}

}  // namespace bf::ui
