#pragma once
// Opening a web page in the system's browser.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bf::platform {

// Hands `address` to xdg-open as an argument of its own; no shell ever reads it.
// Does not wait for the browser. False when the opener could not be started.
bool openAddress(std::string_view address);

// Tests put their own opener in; an empty one brings xdg-open back. Returns the previous one.
using AddressOpener = std::function<bool(std::string_view)>;
AddressOpener setAddressOpener(AddressOpener opener);

// Starts the program argv[0] (looked up on PATH) with argv as its arguments and
// returns without waiting. False when it cannot be started.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace bf::platform
