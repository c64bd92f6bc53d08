/*
 * Turns each pair of hex digits into one byte; an odd last digit is dropped, so "abc" gives 0xab.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bf::test {

inline std::vector<uint8_t> hexBytes(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

}  // namespace bf::test
