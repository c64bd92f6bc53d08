#pragma once
// Small helpers the controller's files share.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace bf {

class UiController;

// Scene references may be unset in tests and tools that build part of the interface.
inline void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
template <class T>
void setActive(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject().setActive(on);
}
inline bool isActive(const Ref<GameObject>& o) { return o && o->activeSelf(); }

// The start-up's settings steps: the six physics sliders and the two volumes from the record.
void applyStoredPhysicsSliders(UiController& ui);
void applyStoredVolumes(UiController& ui);
// A rewarded video is ready to show.
bool rewardedVideoLoaded(const UiController& ui);

// The menu showcase's start and stop, through MenuActionsScript.
void startShowcase(UiController& ui, bool createBuilding);
void stopShowcase(UiController& ui);

}  // namespace bf
