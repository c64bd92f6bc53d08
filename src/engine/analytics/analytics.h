#pragma once
// Named analytics events. Events go to the current sink: nothing until the app installs the
// file backend, a Recorder in tests.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bf::analytics {

using Value = std::variant<long long, double, bool, std::string>;

struct Event {
    std::string name;
    std::vector<std::pair<std::string, Value>> parameters;
    bool operator==(const Event&) const = default;
};

using Sink = std::function<void(const Event&)>;

// Replaces the sink; returns the previous one. An empty sink drops events.
Sink setSink(Sink sink);
void send(Event event);
inline void send(std::string name) { send(Event{std::move(name), {}}); }

}  // namespace bf::analytics
