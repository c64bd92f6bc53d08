#include "engine/render/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace bf::render {
namespace {
constexpr int64_t kMouse = -1;
}

Vec2 SdlInput::screenSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 SdlInput::fromWindow(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return fromNormalised(x / float(ww), y / float(wh));
}

Vec2 SdlInput::fromNormalised(float x, float y) const {
    Vec2 s = screenSize();
    return {x * s.x, (1 - y) * s.y};
}

int64_t SdlInput::take(int64_t device, int64_t finger) {
    int64_t id = 0;
    while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; })) ++id;
    held_.push_back({device, finger, id});
    return id;
}

const SdlInput::Held* SdlInput::find(int64_t device, int64_t finger) const {
    for (auto& h : held_)
        if (h.device == device && h.finger == finger) return &h;
    return nullptr;
}

int64_t SdlInput::release(int64_t device, int64_t finger) {
    for (auto it = held_.begin(); it != held_.end(); ++it)
        if (it->device == device && it->finger == finger) {
            int64_t id = it->id;
            held_.erase(it);
            return id;
        }
    return -1;
}

bool SdlInput::handle(const SDL_Event& e) {
    using K = FingerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (find(kMouse, 0)) return true;
            queue_.push_back({K::Down, take(kMouse, 0), fromWindow(float(e.button.x), float(e.button.y))});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (const Held* h = find(kMouse, 0))
                queue_.push_back({K::Move, h->id, fromWindow(float(e.motion.x), float(e.motion.y))});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (int64_t id = release(kMouse, 0); id >= 0)
                queue_.push_back({K::Up, id, fromWindow(float(e.button.x), float(e.button.y))});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float y = float(e.wheel.y);
            wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
            return true;
        }
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            if (find(e.tfinger.touchId, e.tfinger.fingerId)) return true;
            queue_.push_back(
                {K::Down, take(e.tfinger.touchId, e.tfinger.fingerId), fromNormalised(e.tfinger.x, e.tfinger.y)});
            return true;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            if (const Held* h = find(e.tfinger.touchId, e.tfinger.fingerId))
                queue_.push_back({K::Move, h->id, fromNormalised(e.tfinger.x, e.tfinger.y)});
            return true;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            if (int64_t id = release(e.tfinger.touchId, e.tfinger.fingerId); id >= 0)
                queue_.push_back({K::Up, id, fromNormalised(e.tfinger.x, e.tfinger.y)});
            return true;
        case SDL_KEYDOWN:
            if (e.key.repeat || (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)) return false;
            ++back_;
            return true;
        case SDL_WINDOWEVENT:
            // A window that loses focus never hears the release: those fingers are cancelled.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (auto& h : held_) queue_.push_back({K::Cancel, h.id, {}});
                held_.clear();
            }
            return false;
        default:
            return false;
    }
}

std::vector<FingerEvent> SdlInput::poll() { return std::exchange(queue_, {}); }

float SdlInput::pollWheel() { return std::exchange(wheel_, 0.0f); }

int SdlInput::pollBack() { return std::exchange(back_, 0); }

}  // namespace bf::render
