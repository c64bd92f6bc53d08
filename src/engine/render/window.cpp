#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace bf::render {
namespace {

// The usable part of the display that holds (x, y), else of the first display.
ScreenArea usableArea(std::optional<int> x, std::optional<int> y) {
    int display = 0;
    if (x && y) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayBounds(i, &r) == 0 && *x >= r.x && *x < r.x + r.w && *y >= r.y &&
                *y < r.y + r.h)
                display = i;
        }
    }
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) return {};
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s, WindowError& error) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool askedForOne = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
    // Checked before SDL looks, so that its probing prints nothing of its own.
    if (!askedForOne && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = {true, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = {true, SDL_GetError()};
        return nullptr;
    }
    // SDL falls back to drawing nowhere; only someone who asked for that gets it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!askedForOne && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = {true, "no video device"};
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches reach us once, as touches
    SDL_GL_ResetAttributes();
    if (s.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> w(new Window);
    w->windowed_ = fitToArea({s.width, s.height, s.x, s.y, s.fullscreen}, usableArea(s.x, s.y));
    const auto& p = w->windowed_;
    w->window_ =
        SDL_CreateWindow(s.title.c_str(), p.x.value_or(int(SDL_WINDOWPOS_CENTERED)),
                         p.y.value_or(int(SDL_WINDOWPOS_CENTERED)), p.width, p.height, flags);
    if (!w->window_) {
        error = {false, std::string("cannot open a window: ") + SDL_GetError()};
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = {false, std::string("cannot create an OpenGL ") + (s.gles ? "ES 3.0" : "3.3 core") +
                            " context: " + SDL_GetError()};
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (s.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
    if (on && !fullscreen()) placement();  // remember the windowed size first
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setIcon(const std::vector<uint8_t>& rgba, int size) {
    if (size <= 0 || rgba.size() < size_t(size) * size * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

WindowPlacement Window::placement() const {
    const bool full = fullscreen();
    if (!full && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        int x = 0, y = 0;
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_GetWindowPosition(window_, &x, &y);
        windowed_.x = x;
        windowed_.y = y;
    }
    WindowPlacement p = windowed_;
    p.fullscreen = full;
    return p;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string noDisplayMessage(const std::string& reason) {
    return "brickfall: no display to open the game window on (" + reason +
           "); run it under Xvfb with xvfb-run -a -s \"-screen 0 1280x720x24\" scripts/play ..., "
           "or without a window with --headless";
}

}  // namespace bf::render
