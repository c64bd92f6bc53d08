#include "game/interface/save_problem_line.h"

#include "engine/core/scene.h"
#include "engine/text/localization.h"
#include "game/state/save_status.h"

namespace bf {

// The phrase is refreshed with every other text from the first frame on, shown or not, so its
// token needs a value before then.
void SaveProblemLine::onCreate() { showFile(saveStatus().file); }

void SaveProblemLine::onUpdate() {
    const SaveStatus& status = saveStatus();
    const bool failing = !status.problem.empty();
    if (status.file != shownFile_) showFile(status.file);
    if (failing == shown_) return;
    shown_ = failing;
    if (GameObject* l = line.get()) l->setActive(failing);
}

void SaveProblemLine::showFile(const std::string& file) {
    shownFile_ = file;
    if (auto* loc = scene()->service<text::Localization>()) {
        loc->setToken(pathToken, file);
        loc->refreshAll();
    }
}

}  // namespace bf
