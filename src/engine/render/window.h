#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (or OpenGL
// ES 3.0, to check the renderer stays within it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/window_placement.h"

struct SDL_Window;

namespace bf::render {

struct WindowSettings {
    std::string title = "Brickfall";
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;  // top-left corner; centred when unset
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    bool gles = false;
};

struct WindowError {
    bool noDisplay = false;  // no video device at all, as opposed to a failing one
    std::string message;
};

class Window {
public:
    // Null with `error` filled when there is no window to be had.
    static std::unique_ptr<Window> open(const WindowSettings& settings, WindowError& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // Pixels of the framebuffer (may differ from the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    void swap();
    // Straight RGBA, size x size pixels, rows from the top.
    void setIcon(const std::vector<uint8_t>& rgba, int size);
    // The size and corner of the window when not fullscreen (kept from before
    // it went fullscreen), and whether it is fullscreen now.
    WindowPlacement placement() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    mutable WindowPlacement windowed_;  // the last placement seen out of fullscreen
};

// The one line the game prints when no window can be opened.
std::string noDisplayMessage(const std::string& reason);

}  // namespace bf::render
