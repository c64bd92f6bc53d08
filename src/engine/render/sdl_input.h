#pragma once
// Window input for engine/input: the left mouse button acts as one finger
// (press = down, drag = move, release = up) and SDL's touch events give real
// fingers; Esc (or a phone's back key) is the back key. Each finger, the mouse's too, takes the
// lowest free id from 0, as on a phone. Positions are drawable pixels, origin bottom-left, y up.
// Keys with a meaning in the game, and gamepads through SDL's game-controller layer (plugged in and
// out while the game runs), are reported as keys and axes.
#include <cstdint>
#include <vector>

#include "engine/input/input.h"

struct SDL_Window;
union SDL_Event;

namespace bf::render {

class SdlInput : public InputBackend {
public:
    explicit SdlInput(SDL_Window* window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // Takes the events it understands; true when it used this one.
    bool handle(const SDL_Event& event);

    std::vector<FingerEvent> poll() override;
    Vec2 screenSize() const override;
    float pollWheel() override;
    std::vector<KeyEvent> pollKeys() override;
    PadAxes padAxes() const override;

    // Stick travel treated as the stick at rest.
    static constexpr float kDeadZone = 0.2f;

private:
    struct Held {
        int64_t device;  // -1 for the mouse
        int64_t finger;
        int64_t id;
    };
    Vec2 fromWindow(float x, float y) const;      // window coordinates, y down
    Vec2 fromNormalised(float x, float y) const;  // 0..1, y down
    int64_t take(int64_t device, int64_t finger);
    const Held* find(int64_t device, int64_t finger) const;
    int64_t release(int64_t device, int64_t finger);

    void addPad(int deviceIndex);
    void removePad(int32_t instanceId);

    struct Pad {
        void* controller;  // SDL_GameController
        int32_t instanceId;
        PadAxes axes;
    };

    SDL_Window* window_;
    bool padsReady_ = false;
    std::vector<Pad> pads_;
    int32_t activePad_ = -1;  // the gamepad used last
    std::vector<KeyEvent> keys_;
    std::vector<FingerEvent> queue_;
    std::vector<Held> held_;
    float wheel_ = 0;
};

}  // namespace bf::render
