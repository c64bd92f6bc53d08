#pragma once
// Keeps every event sent while it lives; for tests.
#include <string_view>
#include <vector>

#include "engine/analytics/analytics.h"

namespace bf::analytics {

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Event>& events() const { return events_; }
    size_t count(std::string_view name) const;
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
    Sink previous_;
};

}  // namespace bf::analytics
