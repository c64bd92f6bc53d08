#pragma once
// Touch input, and the few keys and gamepad controls the game gives a meaning
// to. A backend (the window's mouse, touch, keyboard and gamepad events, or a
// script in tests) reports raw events; at the start of each frame the Input
// service turns them into this frame's touches with phases and deltas.
// Positions are pixels with the origin at the bottom-left, y up.
//
// A gamepad plays through the touch and wheel paths, so everything that
// understands a finger understands it: the left stick drags a finger of its
// own from the middle of the screen (the orbit camera turns), the right stick
// and the triggers turn the wheel (zoom), and Confirm taps the middle of the
// screen (where the crosshair is) unless the interface has a focused button.
#include <array>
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

// Keys and gamepad buttons with a meaning in the game.
enum class Key : uint8_t {
    Back,   // Esc, a phone's back button, the gamepad's B
    Reset,  // R
    Weapon1,
    Weapon2,  // 1 and 2; the gamepad's left and right shoulder
    Left,
    Right,
    Up,
    Down,  // the arrow keys
    NavLeft,
    NavRight,
    NavUp,
    NavDown,  // the gamepad's d-pad
    Confirm,  // the gamepad's A
    Count
};

struct KeyEvent {
    Key key = Key::Back;
    bool down = true;
    bool fromPad = false;
};

// The gamepad's sticks (-1..1, y up) and triggers (0..1), dead zone applied.
struct PadAxes {
    bool connected = false;
    Vec2 leftStick, rightStick;
    float leftTrigger = 0, rightTrigger = 0;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Events since the last call, oldest first.
    virtual std::vector<FingerEvent> poll() = 0;
    virtual Vec2 screenSize() const = 0;
    // Mouse wheel steps since the last call (positive away from the user).
    virtual float pollWheel() { return 0; }
    // Key and gamepad button changes since the last call, oldest first.
    virtual std::vector<KeyEvent> pollKeys() { return {}; }
    virtual PadAxes padAxes() const { return {}; }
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
    void key(Key k, bool down, bool fromPad = false) { keys_.push_back({k, down, fromPad}); }
    // A press and its release, seen in one frame.
    void tapKey(Key k, bool fromPad = false) { key(k, true, fromPad), key(k, false, fromPad); }
    void back() { tapKey(Key::Back); }
    void setPad(PadAxes axes) { pad_ = axes; }
    void setScreenSize(Vec2 s) { size_ = s; }
    std::vector<FingerEvent> poll() override { return std::exchange(queue_, {}); }
    Vec2 screenSize() const override { return size_; }
    float pollWheel() override { return std::exchange(wheel_, 0.0f); }
    std::vector<KeyEvent> pollKeys() override { return std::exchange(keys_, {}); }
    PadAxes padAxes() const override { return pad_; }

private:
    std::vector<FingerEvent> queue_;
    std::vector<KeyEvent> keys_;
    PadAxes pad_;
    Vec2 size_;
    float wheel_ = 0;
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
    // The key went down this frame / is down now.
    bool pressed(Key k) const { return pressed_[size_t(k)]; }
    bool held(Key k) const { return held_[size_t(k)]; }
    // The back key went down this frame.
    bool backPressed() const { return pressed(Key::Back); }
    // Something shown over the game (a full-screen ad) had this frame's press of
    // the key: nothing below it hears of it.
    void takePress(Key k) { pressed_[size_t(k)] = false; }
    const PadAxes& pad() const { return pad_; }
    // The gamepad was the last thing used (a crosshair shows where Confirm fires).
    bool padInUse() const { return padInUse_; }
    // Set by the interface while a button has the gamepad's focus: Confirm
    // presses it instead of tapping the screen.
    void setConfirmTakenByInterface(bool taken) { confirmTaken_ = taken; }

    // The finger the left stick drags and Confirm taps with.
    static constexpr int64_t kPadFinger = 1000;
    // Pixels a second the stick's finger travels at full tilt (a full turn takes
    // about one screen width of drag), and wheel steps a second at full zoom.
    static constexpr float kPadDragSpeed = 900;
    static constexpr float kPadWheelSpeed = 6;

    void beginFrame(Scene&) override;

private:
    void applyPad(float seconds, std::vector<FingerEvent>& events);

    std::unique_ptr<InputBackend> backend_;
    std::vector<Touch> touches_;
    float wheel_ = 0;
    std::array<bool, size_t(Key::Count)> pressed_{}, held_{};
    PadAxes pad_;
    bool padInUse_ = false;
    bool confirmTaken_ = false;
    bool padFingerDown_ = false;
    bool padTapPending_ = false;  // lift the tapping finger next frame
    Vec2 padFinger_;
};

// Gives the scene an Input service fed by a script; returns the script.
ScriptedInput& useScriptedInput(Scene& scene, Vec2 screenSize = {1280, 720});

}  // namespace bf
