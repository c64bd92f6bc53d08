#pragma once
// Plays the game in its window with real SDL mouse events, as a player's
// mouse would: clicks and drags at window pixels, and where each widget is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/brickfall/game_setup.h"
#include "app/brickfall/game_window.h"
#include "engine/input/input.h"
#include "engine/render/gl_test_support.h"
#include "engine/ui/layout.h"

namespace bf::test {

class WindowDriver {
public:
    static constexpr float kDt = 1.0f / 60;

    // Null, with the reason in `error`, when no window can be had.
    bool open(app::Options o, int width, int height, std::string& error) {
        chooseVideoDriver();
        render::WindowSettings s;
        s.width = width;
        s.height = height;
        s.hidden = true;
        s.vsync = false;
        game = app::GameWindow::open(o, s, error);
        if (!game) return false;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) game->step(kDt);
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    Uint32 windowId() { return SDL_GetWindowID(game->window().sdl()); }
    void button(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        e.button.windowID = windowId();
        push(e);
    }
    void move(SDL_Point at, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.windowID = windowId();
        push(e);
    }
    void click(SDL_Point at) {
        move(at, false);
        button(SDL_MOUSEBUTTONDOWN, at);
        steps(1);
        button(SDL_MOUSEBUTTONUP, at);
        steps(1);
    }
    // Presses at `from`, moves there in a few frames and lets go at `to`.
    void drag(SDL_Point from, SDL_Point to, int frames = 6) {
        move(from, false);
        button(SDL_MOUSEBUTTONDOWN, from);
        steps(1);
        for (int i = 1; i <= frames; ++i) {
            move({from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames},
                 true);
            steps(1);
        }
        button(SDL_MOUSEBUTTONUP, to);
        steps(1);
    }

    ui::UiLayout layout() {
        Scene& scene = game->scene();
        return ui::layoutUi(scene, scene.service<Input>()->screenSize());
    }
    // A point of the interface (bottom-left origin) in window pixels.
    SDL_Point pixel(Vec2 p) { return {int(p.x), int(layout().screen.y - p.y)}; }
    // The widget's rect on screen; a failure when it is not shown.
    ui::Rect rect(const char* name) {
        for (auto& e : layout().elements)
            if (e.object->name == name) return e.rect;
        ADD_FAILURE() << "no widget " << name << " on screen";
        return {};
    }
    SDL_Point widget(const char* name) { return pixel(rect(name).center()); }
    // The option `index` of the open dropdown list.
    SDL_Point listItem(size_t index) {
        ui::UiLayout l = layout();
        if (!l.openList || index >= l.openList->items.size()) {
            ADD_FAILURE() << "no open list with option " << index;
            return {0, 0};
        }
        return pixel(l.openList->items[index].center());
    }
    MainScene& main() { return game->scene().service<app::GameSession>()->main; }

    std::unique_ptr<app::GameWindow> game;
};

}  // namespace bf::test
