#include "game/interface/play_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/interface/screen_shown.h"
#include "game/interface/ui_controller.h"

namespace bf {

void PlayKeys::onUpdate() {
    const Input* input = scene()->service<Input>();
    UiController* ui = gameObject().get<UiController>();
    // Only on the level itself: not behind the physics panel or the help.
    if (!input || !ui || screenShown(*ui) != "playing") return;
    if (input->pressed(Key::Reset)) ui->ResetCurrentLvl();
    if (input->pressed(Key::Weapon1)) ui->SelectSphere();
    if (input->pressed(Key::Weapon2)) ui->SelectRocket();
}

}  // namespace bf
