#include "engine/ui/frame_rate_counter.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/graphics.h"

namespace bf::ui {

namespace {
constexpr int kFirstReadingFrames = 5;
}  // namespace

void FrameRateCounter::onEnable() {
    // A fresh count: time spent hidden is not frame time.
    frames_ = 0;
    elapsed_ = 0;
}

void FrameRateCounter::onUpdate() {
    ++frames_;
    elapsed_ += scene()->time().unscaledDeltaTime;
    // The first reading comes after a few frames, so the counter is never blank for long.
    const bool first = fps_ == 0 && frames_ >= kFirstReadingFrames;
    if ((elapsed_ < interval && !first) || elapsed_ <= 0) return;
    fps_ = float(frames_) / elapsed_;
    frames_ = 0;
    elapsed_ = 0;
    if (auto* t = gameObject().get<Text>())
        t->text = std::to_string(int(std::lround(fps_))) + " FPS";
}

}  // namespace bf::ui
