#pragma once
// UTF-8 as the save file's text layers read it: a byte that starts no valid sequence reads
// as U+FFFD.
#include <string>
#include <string_view>

namespace bf::utf8 {

std::u32string decode(std::string_view text);
void append(std::string& out, char32_t codePoint);

}  // namespace bf::utf8
