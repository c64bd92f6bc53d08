#pragma once
#include <string_view>

namespace bf::platform {

// The game's privacy-policy page (the build setting BRICKFALL_PRIVACY_POLICY_URL).
std::string_view privacyPolicyAddress();

}  // namespace bf::platform
