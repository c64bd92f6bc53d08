#pragma once
// Base64 with the standard alphabet, "=" padding and no line breaks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bf::base64 {

std::string encode(std::span<const uint8_t> bytes);
inline std::string encode(std::string_view text) {
    return encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
// White space inside the text is ignored; nullopt when the rest is not Base64.
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace bf::base64
