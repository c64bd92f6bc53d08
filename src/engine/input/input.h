#pragma once
// Touch input. A backend (the window's mouse and touch events, or a script in
// tests) reports raw finger events; at the start of each frame the Input
// service turns them into this frame's touches with phases and deltas.
// Positions are pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace bf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// One raw finger event, in the order it happened.
struct FingerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int64_t fingerId = 0;
    Vec2 position;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Events since the last call, oldest first.
    virtual std::vector<FingerEvent> poll() = 0;
    virtual Vec2 screenSize() const = 0;
    // Mouse wheel steps since the last call (positive away from the user).
    virtual float pollWheel() { return 0; }
    // Presses of the platform's back key (a phone's back button, Esc) since the last call.
    virtual int pollBack() { return 0; }
};

// Feeds events queued by hand; for tests, bots and the headless runner.
class ScriptedInput : public InputBackend {
public:
    explicit ScriptedInput(Vec2 size = {1280, 720}) : size_(size) {}
    void down(int64_t id, Vec2 p) { queue_.push_back({FingerEvent::Kind::Down, id, p}); }
    void move(int64_t id, Vec2 p) { queue_.push_back({FingerEvent::Kind::Move, id, p}); }
    void up(int64_t id, Vec2 p) { queue_.push_back({FingerEvent::Kind::Up, id, p}); }
    void cancel(int64_t id) { queue_.push_back({FingerEvent::Kind::Cancel, id, {}}); }
    void wheel(float steps) { wheel_ += steps; }
    void back() { ++back_; }
    void setScreenSize(Vec2 s) { size_ = s; }
    std::vector<FingerEvent> poll() override { return std::exchange(queue_, {}); }
    Vec2 screenSize() const override { return size_; }
    float pollWheel() override { return std::exchange(wheel_, 0.0f); }
    int pollBack() override { return std::exchange(back_, 0); }

private:
    std::vector<FingerEvent> queue_;
    Vec2 size_;
    float wheel_ = 0;
    int back_ = 0;
};

class Input : public SceneSystem {
public:
    explicit Input(std::unique_ptr<InputBackend> backend);
    InputBackend& backend() { return *backend_; }

    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_[size_t(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 screenSize() const { return backend_->screenSize(); }
    float wheel() const { return wheel_; }
    // The back key went down this frame.
    bool backPressed() const { return back_; }

    void beginFrame(Scene&) override;

private:
    std::unique_ptr<InputBackend> backend_;
    std::vector<Touch> touches_;
    float wheel_ = 0;
    bool back_ = false;
};

// Gives the scene an Input service fed by a script; returns the script.
ScriptedInput& useScriptedInput(Scene& scene, Vec2 screenSize = {1280, 720});

}  // namespace bf
