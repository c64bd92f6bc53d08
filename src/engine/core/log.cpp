/*
 * Sends each line to one process-wide sink, or to stderr when that sink is empty. Capture installs
 * itself as the sink and puts the former one back when destroyed, so nested captures must end in
 * reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace bf::log {
namespace {
Sink& currentSink() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static Sink sink;
    return sink;
}
const char* levelName(Level l) {
    switch (l) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}
}  // namespace

Sink setSink(Sink sink) {
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void write(Level level, std::string_view text) {
    if (auto& sink = currentSink()) {
        sink(level, text);
        return;
    }
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
}

Capture::Capture() {
    previous_ = setSink([this](Level l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}
Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t Capture::count(std::string_view fragment) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace bf::log
