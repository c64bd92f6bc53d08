/*
 * Exposes two version strings fixed at compile time by macros.
 */
#include "engine/platform/version.h"

namespace bf::platform {

std::string_view appVersion() { return BRICKFALL_VERSION_SHORT; }
std::string_view fullVersion() { return BRICKFALL_VERSION; }

}  // namespace bf::platform
