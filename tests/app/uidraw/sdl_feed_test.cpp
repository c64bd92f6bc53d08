/*
 * Hands made-up SDL keyboard events to the interface and checks which ones it claims: none until a
 * field is being edited, then text, backspace and return. The return value tells the caller
 * whether the event was used up.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/uidraw/sdl_feed.h"
#include "engine/input/input.h"
#include "engine/ui/build.h"
#include "engine/ui/event_system.h"

using namespace bf;
using namespace bf::ui;

namespace {
SDL_Event textInput(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event is zeroed and the last byte is never copied over, so longer text is cut but still
    // terminated.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}
SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}
}  // namespace

TEST(SdlFeed, TypingReachesTheFieldBeingEditedOnly) {
    Scene scene;
    ScriptedInput& input = useScriptedInput(scene, {1920, 1080});
    auto& events = scene.setService(std::make_unique<EventSystem>());
    GameObject& root = createCanvas(scene, "Canvas").gameObject();
    InputField& age = createInputField(root, "InputFieldAge", UiRect::anchored({0.5f, 0.5f}, {}, {400, 80}));

    EXPECT_FALSE(uidraw::feedInterfaceEvent(scene, textInput("1")));
    EXPECT_FALSE(uidraw::feedInterfaceEvent(scene, key(SDLK_F3)));  // shortcuts stay the game's
    // Press and release fall in separate frames, at the centre of the screen where the field is
    // anchored, to start editing.
    input.down(0, {960, 540});
    scene.frame(0.016f);
    input.up(0, {960, 540});
    scene.frame(0.016f);
    ASSERT_TRUE(events.wantsTextInput());
    EXPECT_TRUE(uidraw::feedInterfaceEvent(scene, textInput("4")));
    EXPECT_TRUE(uidraw::feedInterfaceEvent(scene, textInput("Ж")));
    // Ж takes two bytes in UTF-8, and one backspace must remove both: "4Ж" becomes "4", then "42".
    EXPECT_TRUE(uidraw::feedInterfaceEvent(scene, key(SDLK_BACKSPACE)));
    EXPECT_TRUE(uidraw::feedInterfaceEvent(scene, textInput("2")));
    EXPECT_TRUE(uidraw::feedInterfaceEvent(scene, key(SDLK_RETURN)));
    scene.frame(0.016f);
    EXPECT_EQ(age.text(), "42");
    EXPECT_FALSE(events.wantsTextInput());
}
