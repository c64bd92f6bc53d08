#pragma once
// Files in the data directory are written whole to a temporary beside them and renamed over
// them. A process killed in between leaves its temporary behind; the next start sweeps it.
#include <filesystem>

namespace bf::platform {

// ".<name>.<pid>.tmp" beside `file`, for this process.
std::filesystem::path temporaryFor(const std::filesystem::path& file);

// Removes from `directory` the temporaries of processes that no longer run, and
// "settings.json.tmp", the fixed name earlier builds used. Returns how many went.
int removeStaleTemporaries(const std::filesystem::path& directory);

}  // namespace bf::platform
