#pragma once
// The interface controller: the player's working copy of the game record and
// the interface's duties. Other behaviours find it by the tag "uiController".
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/game_data.h"

namespace bf {

class UiController : public Behaviour<UiController> {
public:
    // The working record; public, read by other behaviours.
    std::shared_ptr<GameData> data = std::make_shared<GameData>();
    // True while rockets are needed; also set by the shot controller.
    bool buyRocketStatus = false;
    // What the rocket count text shows.
    std::string rocketCountText;
    float appVersionNumber = 0;

    void onStart() override;
    void CheckVersionUpgrade();
    // Shows the record's rocket count.
    void RefreshRocketCount();
};

}  // namespace bf
