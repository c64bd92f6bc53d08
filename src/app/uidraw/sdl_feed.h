#pragma once
// What the window tells the interface beyond touches: the cursor (for hover
// and the wheel), typed text and editing keys for the input field being
// edited, and the platform keyboard shown while one is.
union SDL_Event;
struct SDL_Window;

namespace bf {
class Scene;
}

namespace bf::uidraw {

// True when the event went to the interface (text or keys for an input field
// being edited), so the game should not also treat it as a shortcut.
bool feedInterfaceEvent(Scene& scene, const SDL_Event& event);

// Once a frame after the scene's frame: starts or stops SDL text input (the
// on-screen keyboard on a phone) as an input field starts or ends its edit.
void syncTextInput(Scene& scene, SDL_Window* window);

}  // namespace bf::uidraw
