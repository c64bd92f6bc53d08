#pragma once
// The build's version.
#include <string_view>

namespace bf::platform {

// MAJOR.MINOR, one decimal number (for example "1.0"): the application version string
// the game shows and compares on start-up.
std::string_view appVersion();

// MAJOR.MINOR.PATCH, for --version.
std::string_view fullVersion();

}  // namespace bf::platform
