#pragma once
// Web addresses the game opens in the system browser.
#include <string_view>

namespace bf::platform {

// The game's privacy-policy page (the build setting BRICKFALL_PRIVACY_POLICY_URL).
std::string_view privacyPolicyAddress();

// Opens an http or https address with xdg-open, started with an argument vector
// (never through a shell), without waiting for it. False, with a log line, when
// the address is refused or the opener cannot be started; an opener that later
// exits with an error is logged when the next address is opened.
bool openAddress(std::string_view address);

}  // namespace bf::platform
