#include "engine/input/input.h"

#include <algorithm>

namespace bf {

Input::Input(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {}

void Input::beginFrame(Scene&) {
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
    std::vector<Vec2> origin = start;  // where each touch was at the previous frame
    for (const FingerEvent& e : backend_->poll()) {
        Touch* t = find(e.fingerId);
        switch (e.kind) {
            case FingerEvent::Kind::Down:
                if (t) break;  // a second down for a held finger changes nothing
                touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
                origin.push_back(e.position);
                break;
            case FingerEvent::Kind::Move:
                if (!t) break;
                if (t->position != e.position && t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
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
    for (size_t i = 0; i < touches_.size(); ++i) touches_[i].deltaPosition = touches_[i].position - origin[i];
    wheel_ = backend_->pollWheel();
    back_ = backend_->pollBack() > 0;
}

ScriptedInput& useScriptedInput(Scene& scene, Vec2 screenSize) {
    auto backend = std::make_unique<ScriptedInput>(screenSize);
    ScriptedInput& script = *backend;
    scene.setService(std::make_unique<Input>(std::move(backend)));
    return script;
}

}  // namespace bf
