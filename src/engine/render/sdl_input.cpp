/*
 * Turns SDL events into the fingers, keys, wheel travel and gamepad axes that the engine's input
 * layer polls. handle() takes one event at a time and adds to queue_, keys_ or wheel_; the
 * matching poll functions hand the contents over and leave them empty, so nothing is delivered
 * twice. held_ ties a device and finger pair to the id given at the press, and a move or release
 * without an entry there queues nothing. Pad axes are state rather than events: they stay in pads_
 * and padAxes() reads them without using them up.
 */
#include "engine/render/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace bf::render {
namespace {
constexpr int64_t kMouse = -1;

// Several keycodes can share one Key. For nullopt handle() returns false, so the event counts as
// unused.
std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_r:
            return Key::Reset;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Weapon1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Weapon2;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// The d-pad gives the Nav keys, not the Left to Down keys of the keyboard arrows. Unlike an
// unknown keyboard key, an unmapped button still counts as used in handle().
std::optional<Key> padKeyOf(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Weapon1;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Weapon2;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::NavLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::NavRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::NavUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::NavDown;
        default:
            return std::nullopt;
    }
}

// -1..1 with the dead zone cut out and the rest stretched back to full range.
float stickValue(int16_t raw) {
    // The raw range is -32768 to 32767, so full negative travel would come out just below -1
    // without the clamp.
    float v = std::max(-1.0f, float(raw) / 32767.0f);
    float a = std::abs(v);
    if (a <= SdlInput::kDeadZone) return 0;
    // With the dead zone at 0.2, a travel of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. Values start
    // from 0 at the zone's edge, so there is no jump on leaving it.
    return std::copysign((a - SdlInput::kDeadZone) / (1 - SdlInput::kDeadZone), v);
}

}  // namespace

// A failed init is not fatal: padsReady_ stays false, addPad() opens nothing, and mouse, touch and
// keyboard work without it.
SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    // Plugged-in pads arrive as device-added events, now and whenever one is plugged in.
    padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Controllers are closed while their subsystem is still up. The quit must pair with a successful
// init, because SDL counts the inits of each subsystem.
SdlInput::~SdlInput() {
    for (auto& p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The device index only serves to open the pad. Later events name it by instance id, so that is
// what is stored.
void SdlInput::addPad(int deviceIndex) {
    if (!padsReady_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a pad that is already open returns the same controller with its reference count
    // raised; the close below drops just that extra reference.
    for (auto& p : pads_)
        if (p.instanceId == id) {
            SDL_GameControllerClose(c);  // already open: SDL reports pads present at start twice
            return;
        }
    pads_.push_back({c, id, {}});
    pads_.back().axes.connected = true;
}

void SdlInput::removePad(int32_t instanceId) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
            pads_.erase(it);
            break;
        }
    // Runs after the erase, so front() is a pad that remains. Removing a pad other than the active
    // one changes nothing here.
    if (activePad_ == instanceId) activePad_ = pads_.empty() ? -1 : pads_.front().instanceId;
}

// activePad_ stays -1 until a pad is used, so until then the first pad in the list answers; with
// no pads the axes are at their defaults.
PadAxes SdlInput::padAxes() const {
    for (const auto& p : pads_)
        if (p.instanceId == activePad_) return p.axes;
    return pads_.empty() ? PadAxes{} : pads_.front().axes;
}

Vec2 SdlInput::screenSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

// Goes through 0..1 because window units and drawable pixels can differ. In an 800x600 window with
// a 1600x1200 drawable, (200, 150) becomes (0.25, 0.25) and then (400, 900) with y up.
Vec2 SdlInput::fromWindow(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Avoids a division by zero; the point is then passed on unscaled and with y unflipped.
    if (ww <= 0 || wh <= 0) return {x, y};
    return fromNormalised(x / float(ww), y / float(wh));
}

Vec2 SdlInput::fromNormalised(float x, float y) const {
    Vec2 s = screenSize();
    return {x * s.x, (1 - y) * s.y};
}

// held_ is in order of pressing, not of id, so each candidate is checked against the whole list:
// with 0 and 2 held the next finger gets 1. Callers check find() first, which keeps each device
// and finger pair in the list once.
int64_t SdlInput::take(int64_t device, int64_t finger) {
    int64_t id = 0;
    while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.id == id; })) ++id;
    held_.push_back({device, finger, id});
    return id;
}

// The pointer goes into held_ and is valid only until the next take(), release() or clear.
const SdlInput::Held* SdlInput::find(int64_t device, int64_t finger) const {
    for (auto& h : held_)
        if (h.device == device && h.finger == finger) return &h;
    return nullptr;
}

// Frees the id for the next press. Gives -1 if the press is not held, as after a focus loss has
// cancelled it, and the caller then queues no Up.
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
            // SDL can make mouse events out of touches and touch events out of the mouse. Both
            // made-up kinds are turned away here and in the finger cases, or one press would
            // arrive as two fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (find(kMouse, 0)) return true;
            queue_.push_back(
                {K::Down, take(kMouse, 0), fromWindow(float(e.button.x), float(e.button.y))});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (const Held* h = find(kMouse, 0))
                queue_.push_back(
                    {K::Move, h->id, fromWindow(float(e.motion.x), float(e.motion.y))});
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (int64_t id = release(kMouse, 0); id >= 0)
                queue_.push_back({K::Up, id, fromWindow(float(e.button.x), float(e.button.y))});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float y = float(e.wheel.y);
            // A flipped wheel reports its values reversed; negating them gives wheel_ one sign
            // convention. Turns add up until pollWheel().
            wheel_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
            return true;
        }
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            if (find(e.tfinger.touchId, e.tfinger.fingerId)) return true;
            queue_.push_back({K::Down, take(e.tfinger.touchId, e.tfinger.fingerId),
                              fromNormalised(e.tfinger.x, e.tfinger.y)});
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
        case SDL_KEYUP: {
            auto key = keyOf(e.key.keysym.sym);
            if (!key) return false;
            // Auto-repeat is used up but not queued, so a key held down gives a single press.
            if (!e.key.repeat) keys_.push_back({*key, e.type == SDL_KEYDOWN, false});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            addPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removePad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Any button counts as using the pad, even one that has no Key.
            activePad_ = e.cbutton.which;
            if (auto key = padKeyOf(e.cbutton.button))
                keys_.push_back({*key, e.type == SDL_CONTROLLERBUTTONDOWN, true});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            for (auto& p : pads_) {
                if (p.instanceId != e.caxis.which) continue;
                float v = stickValue(e.caxis.value);
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        p.axes.leftStick.x = v;
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        p.axes.leftStick.y = -v;
                        break;  // SDL's y points down
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        p.axes.rightStick.x = v;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        p.axes.rightStick.y = -v;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        // Triggers go through the stick's dead zone too, so the first fifth of the
                        // pull reads as 0.
                        p.axes.leftTrigger = std::max(0.0f, v);
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        p.axes.rightTrigger = std::max(0.0f, v);
                        break;
                    default:
                        break;
                }
                // Only travel beyond the dead zone claims the pad, so a drifting stick at rest
                // can't take over from the one in use.
                if (v != 0) activePad_ = p.instanceId;
            }
            return true;
        case SDL_WINDOWEVENT:
            // A window that loses focus never hears the release: those fingers are cancelled.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (auto& h : held_) queue_.push_back({K::Cancel, h.id, {}});
                held_.clear();
                // Nothing records which keys are down, so an up is queued for every Key, pressed
                // or not.
                for (size_t k = 0; k < size_t(Key::Count); ++k)
                    keys_.push_back({Key(k), false, false});
            }
            // False even after a focus loss was handled, so window events never count as used.
            return false;
        default:
            return false;
    }
}

std::vector<FingerEvent> SdlInput::poll() { return std::exchange(queue_, {}); }

float SdlInput::pollWheel() { return std::exchange(wheel_, 0.0f); }

std::vector<KeyEvent> SdlInput::pollKeys() { return std::exchange(keys_, {}); }

}  // namespace bf::render
