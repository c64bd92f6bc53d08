#include "game/interface/back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/interface/ui_controller.h"

namespace bf {

void BackKey::onUpdate() {
    const Input* input = scene()->service<Input>();
    if (!input || !input->backPressed()) return;
    if (UiController* ui = gameObject().get<UiController>()) ui->LeaveCurrentScreen();
}

}  // namespace bf
