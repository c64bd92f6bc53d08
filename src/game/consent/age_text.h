#pragma once
// Reading the age the player typed.
#include <cstdint>
#include <optional>
#include <string_view>

namespace bf {

// A decimal whole number: white space around it and one leading sign are
// allowed, nothing else. Nullopt for anything else, the empty text, or a value
// outside the 32-bit range.
std::optional<int32_t> parseWholeNumber(std::string_view text);

// The ages the gate accepts.
inline constexpr int32_t kYoungestAge = 1;
inline constexpr int32_t kOldestAge = 99;

}  // namespace bf
