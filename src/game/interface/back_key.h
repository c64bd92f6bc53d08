#pragma once
// The platform's back key (a phone's back button, Esc on a desktop) leaves the
// screen shown the way its own back control does. Sits on the interface object.
#include "engine/core/component.h"

namespace bf {

class BackKey : public Behaviour<BackKey> {
public:
    void onUpdate() override;
};

}  // namespace bf
