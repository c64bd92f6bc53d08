/*
 * Returns the ad settings that the build supplies as macros, and checks the form of a key.
 */
#include "engine/ads/build_settings.h"

namespace bf::ads {

std::string_view applicationKey() { return BRICKFALL_AD_APP_KEY; }

std::string_view privacyPolicyAddress() { return BRICKFALL_AD_PRIVACY_POLICY_URL; }

bool isWellFormedAppKey(std::string_view key) {
    if (key.size() != 48) return false;
    // Uppercase A to F fails too.
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace bf::ads
