#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (or OpenGL
// ES 3.0, to check the renderer stays within it).
#include <memory>
#include <string>

struct SDL_Window;

namespace bf::render {

struct WindowSettings {
    std::string title = "Brickfall";
    int width = 1280;
    int height = 720;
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

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// The one line the game prints when no window can be opened.
std::string noDisplayMessage(const std::string& reason);

}  // namespace bf::render
