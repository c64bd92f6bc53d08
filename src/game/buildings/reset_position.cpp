/*
 * Saves the local pose at creation and writes it back on every enable but the first, undoing
 * whatever moved the object in between.
 */
#include "game/buildings/reset_position.h"

#include "engine/core/game_object.h"

namespace bf {

void ResetPosition::onCreate() {
    savedLocalPosition = gameObject().localPosition();
    savedLocalRotation = gameObject().localRotation();
}

void ResetPosition::onEnable() {
    if (first) {
        first = false;
        return;
    }
    gameObject().setLocalPosition(savedLocalPosition);
    gameObject().setLocalRotation(savedLocalRotation);
}

}  // namespace bf
