#pragma once
// The file backend: one JSON object a line, appended.
#include <cstdint>
#include <filesystem>

#include "engine/analytics/analytics.h"

namespace bf::analytics {

inline constexpr const char* kEventsFileName = "events.jsonl";
// Past this the file becomes events.jsonl.1 (replacing an older one) and a new one starts, so
// years of play never fill the disk.
inline constexpr std::uintmax_t kEventsFileLimit = std::uintmax_t(4) << 20;

// Appends {"time":"<UTC ISO 8601>","event":"<name>","parameters":{...}} lines to `file`,
// creating its directory. A failed write is logged and the game goes on.
Sink fileSink(std::filesystem::path file, std::uintmax_t limit = kEventsFileLimit);

}  // namespace bf::analytics
