/*
 * Passes SDL mouse, text and key events to the scene's ui::EventSystem, and keeps SDL's text input
 * mode in step with it. feedInterfaceEvent runs per event and returns true when the interface used
 * it; syncTextInput compares the wanted mode with SDL's own state. SDL works in window units with
 * y down and the interface in drawable pixels with y up, so positions are scaled and flipped on
 * the way in and the field's rect on the way back.
 */
#include "app/uidraw/sdl_feed.h"

#include <SDL.h>

#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace bf::uidraw {

namespace {

// Window coordinates (y down) to drawable pixels (y up), as touches are.
Vec2 fromWindow(Uint32 windowId, int x, int y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return {float(x), float(y)};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // A missing size leaves no scale to compute, and the check also keeps the divisions below from
    // dividing by zero.
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {float(x), float(wh - y)};
    float kx = float(dw) / float(ww), ky = float(dh) / float(wh);
    // With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
    // 1100).
    return {float(x) * kx, float(dh) - float(y) * ky};
}

}  // namespace

bool feedInterfaceEvent(Scene& scene, const SDL_Event& e) {
    auto* events = scene.service<ui::EventSystem>();
    if (!events) return false;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            events->setHoverPosition(fromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            // Hovering does not consume the motion, so the game may use it too.
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) events->setHoverPosition(std::nullopt);
            return false;
        case SDL_TEXTINPUT:
            if (!events->wantsTextInput()) return false;
            events->typeText(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            if (!events->wantsTextInput()) return false;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: events->pressKey(ui::EditKey::Backspace); break;
                case SDLK_DELETE: events->pressKey(ui::EditKey::Delete); break;
                case SDLK_LEFT: events->pressKey(ui::EditKey::Left); break;
                case SDLK_RIGHT: events->pressKey(ui::EditKey::Right); break;
                case SDLK_HOME: events->pressKey(ui::EditKey::Home); break;
                case SDLK_END: events->pressKey(ui::EditKey::End); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: events->pressKey(ui::EditKey::Enter); break;
                default: break;
            }
            return true;  // while editing, every key belongs to the field
        }
        default: return false;
    }
}

void syncTextInput(Scene& scene, SDL_Window* window) {
    auto* events = scene.service<ui::EventSystem>();
    bool want = events && events->wantsTextInput();
    // Acts on changes alone, so an edit in progress does not restart text input every frame.
    if (want == bool(SDL_IsTextInputActive())) return;
    if (!want) {
        SDL_StopTextInput();
        return;
    }
    // Where the field is, so a phone's keyboard or an input method can stay clear of it.
    if (const ui::UiElement* e = events->layout().find(*events->currentSelectedObject()); e && window) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        float kx = dw > 0 ? float(ww) / float(dw) : 1, ky = dh > 0 ? float(wh) / float(dh) : 1;
        // SDL wants the top-left corner with y down, hence max.y. With a drawable 1600 high, a
        // window 800 high and max.y at 1500, the top is (1600 - 1500) * 0.5 = 50.
        SDL_Rect r{int(e->rect.min.x * kx), int((float(dh) - e->rect.max.y) * ky), int(e->rect.width() * kx),
                   int(e->rect.height() * ky)};
        SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
}

}  // namespace bf::uidraw
