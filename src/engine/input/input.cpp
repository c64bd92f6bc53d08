/*
 * Turns what the backend reports into the touches, key states and wheel value of one frame.
 * beginFrame ages the old touches, polls the backend, lets applyPad append the gamepad's finger
 * events to the same list, then replays that list in order. applyPad must follow the key, axis and
 * wheel polls: it reads the first two and adds to the third.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace bf {

Input::Input(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {}

void Input::applyPad(float seconds, std::vector<FingerEvent>& events) {
    using K = FingerEvent::Kind;
    const Vec2 centre = backend_->screenSize() * 0.5f;
    // A Confirm tap spans two frames, Down in one and this Up in the next; within one frame the
    // touch would never be seen as Began.
    if (padTapPending_) {
        events.push_back({K::Up, kPadFinger, centre});
        padTapPending_ = padFingerDown_ = false;
    }
    const Vec2 stick = pad_.connected ? pad_.leftStick : Vec2{};
    if (stick.x != 0 || stick.y != 0) {
        if (!padFingerDown_) {
            padFinger_ = centre;
            events.push_back({K::Down, kPadFinger, padFinger_});
            padFingerDown_ = true;
        }
        // Scaled by time, so frame rate does not change the speed: half tilt for 0.02 s moves 0.5
        // * 900 * 0.02 = 9 pixels.
        padFinger_ = padFinger_ + stick * (kPadDragSpeed * seconds);
        events.push_back({K::Move, kPadFinger, padFinger_});
    } else if (padFingerDown_) {
        // A cancelled finger is never a tap: letting go of the stick fires nothing.
        events.push_back({K::Cancel, kPadFinger, {}});
        padFingerDown_ = false;
    }
    if (pressed(Key::Confirm) && !confirmTaken_ && !padFingerDown_) {
        events.push_back({K::Down, kPadFinger, centre});
        padFingerDown_ = padTapPending_ = true;
    }
    if (pad_.connected)
        wheel_ +=
            (pad_.rightStick.y + pad_.rightTrigger - pad_.leftTrigger) * kPadWheelSpeed * seconds;
}

void Input::beginFrame(Scene& scene) {
    // Fingers lifted last frame are gone; the rest start as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    std::vector<Vec2> start;
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        start.push_back(t.position);
    }
    auto find = [&](int64_t id) -> Touch* {
        for (auto& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    // Runs parallel to touches_. From here on both only grow, and together, so index i means the
    // same touch in the delta loop below.
    std::vector<Vec2> origin = start;  // where each touch was at the previous frame
    std::vector<FingerEvent> events = backend_->poll();
    // Tested before applyPad adds its own events, which would otherwise count as a real finger and
    // clear the flag.
    if (!events.empty()) padInUse_ = false;
    pressed_.fill(false);
    for (const KeyEvent& k : backend_->pollKeys()) {
        const size_t i = size_t(k.key);
        if (i >= held_.size()) continue;
        // A repeated down of a held key is no new press. Down and up in one frame leave pressed
        // true and held false.
        if (k.down && !held_[i]) pressed_[i] = true;
        held_[i] = k.down;
        if (k.fromPad) padInUse_ = true;
    }
    pad_ = backend_->padAxes();
    if (pad_.connected && (pad_.leftStick != Vec2{} || pad_.rightStick != Vec2{} ||
                           pad_.leftTrigger > 0 || pad_.rightTrigger > 0))
        padInUse_ = true;
    wheel_ = backend_->pollWheel();
    applyPad(scene.time().unscaledDeltaTime, events);
    for (const FingerEvent& e : events) {
        Touch* t = find(e.fingerId);
        switch (e.kind) {
            case FingerEvent::Kind::Down:
                if (t) break;  // a second down for a held finger changes nothing
                touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                origin.push_back(e.position);
                break;
            case FingerEvent::Kind::Move:
                if (!t) break;
                // A touch that moves in its first frame stays Began; its delta still shows the
                // movement.
                if (t->position != e.position && t->phase != TouchPhase::Began)
                    t->phase = TouchPhase::Moved;
                t->position = e.position;
                break;
            case FingerEvent::Kind::Up:
                if (!t) break;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
                break;
            case FingerEvent::Kind::Cancel:
                if (t) t->phase = TouchPhase::Canceled;
                break;
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i)
        touches_[i].deltaPosition = touches_[i].position - origin[i];
}

ScriptedInput& useScriptedInput(Scene& scene, Vec2 screenSize) {
    auto backend = std::make_unique<ScriptedInput>(screenSize);
    // Input owns the script and the scene owns Input, so this reference lasts only as long as that
    // service does.
    ScriptedInput& script = *backend;
    scene.setService(std::make_unique<Input>(std::move(backend)));
    return script;
}

}  // namespace bf
