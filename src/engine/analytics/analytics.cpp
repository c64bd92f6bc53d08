/*
 * Keeps one sink for the whole program, created on first use, and passes each event straight to
 * it.
 */
#include "engine/analytics/analytics.h"

namespace bf::analytics {
namespace {
Sink& currentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

Sink setSink(Sink sink) {
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void send(Event event) {
    if (auto& sink = currentSink()) sink(event);
}

}  // namespace bf::analytics
