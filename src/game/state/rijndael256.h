#pragma once
// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds): the save
// file's cipher. Not AES, whose block is 128 bits.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace bf::rijndael256 {

inline constexpr size_t kBlockSize = 32;
inline constexpr size_t kKeySize = 32;
using Block = std::array<uint8_t, kBlockSize>;
using Key = std::array<uint8_t, kKeySize>;

// Thrown when cipher text is not whole blocks or its padding is wrong.
struct DecryptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Block encryptBlock(const Key& key, const Block& plain);
Block decryptBlock(const Key& key, const Block& cipher);

// CBC with PKCS#7 padding to whole 32-byte blocks (1 to 32 bytes are added).
std::vector<uint8_t> encryptCbc(const Key& key, const Block& iv, std::span<const uint8_t> plain);
std::vector<uint8_t> decryptCbc(const Key& key, const Block& iv, std::span<const uint8_t> cipher);

}  // namespace bf::rijndael256
