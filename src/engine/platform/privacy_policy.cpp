/*
 * Returns the page address fixed at compile time by a macro.
 */
#include "engine/platform/privacy_policy.h"

namespace bf::platform {

std::string_view privacyPolicyAddress() { return BRICKFALL_PRIVACY_POLICY_URL; }

}  // namespace bf::platform
