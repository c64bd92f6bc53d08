/*
 * Installs itself as the sink and restores the previous one when destroyed, so nested recorders
 * must go in reverse order.
 */
#include "engine/analytics/recorder.h"

namespace bf::analytics {

Recorder::Recorder() {
    previous_ = setSink([this](const Event& e) { events_.push_back(e); });
}
Recorder::~Recorder() { setSink(std::move(previous_)); }

size_t Recorder::count(std::string_view name) const {
    size_t n = 0;
    for (const auto& e : events_)
        if (e.name == name) ++n;
    return n;
}

}  // namespace bf::analytics
