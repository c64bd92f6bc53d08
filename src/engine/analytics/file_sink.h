#pragma once
// The file backend: one JSON object a line, appended.
#include <filesystem>

#include "engine/analytics/analytics.h"

namespace bf::analytics {

inline constexpr const char* kEventsFileName = "events.jsonl";

// Appends {"time":"<UTC ISO 8601>","event":"<name>","parameters":{...}} lines to `file`,
// creating its directory. A failed write is logged and the game goes on.
Sink fileSink(std::filesystem::path file);

}  // namespace bf::analytics
