#pragma once
// The one line that tells the player progress cannot be saved, and where. It shows while the
// latest save did not reach the disk and goes once one does; the game plays on either way.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bf {

class SaveProblemLine : public Behaviour<SaveProblemLine> {
public:
    Ref<GameObject> line;                // shown while saving fails
    std::string pathToken = "SavePath";  // the token its phrase shows the file in

    void onCreate() override;
    void onUpdate() override;

private:
    void showFile(const std::string& file);

    bool shown_ = false;
    std::string shownFile_;
};

}  // namespace bf
