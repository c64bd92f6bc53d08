#pragma once
// Reads the save file's JSON, which may hold what plain JSON does not: the escapes \a and \0,
// raw control characters inside strings and bytes that are not UTF-8 (read as U+FFFD).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bf::jsonread {

// nullopt when the text is not JSON; `error` then says why.
std::optional<nlohmann::json> parse(std::string_view text, std::string* error = nullptr);

}  // namespace bf::jsonread
