#pragma once
// The network's build settings, checked when the build is configured.
#include <string_view>

namespace bf::ads {

// The key the network issued for this game (BRICKFALL_AD_APP_KEY). Never log or show it.
std::string_view applicationKey();
// The network's privacy-policy page (BRICKFALL_AD_PRIVACY_POLICY_URL).
std::string_view privacyPolicyAddress();

// 48 lowercase hexadecimal characters: the form of every key the network issues.
bool isWellFormedAppKey(std::string_view key);

}  // namespace bf::ads
