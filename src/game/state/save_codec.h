#pragma once
// The byte layers of the save file, outermost first:
//   BOM, Base64 of [salt 32 | IV 32 | cipher text], the cipher text being
//   Rijndael-256/256 CBC PKCS#7 (key: PBKDF2-HMAC-SHA1 of the pass phrase, 1000 rounds) of
//   Base64 of [BOM | JSON text].
// Files on players' devices depend on every byte of this.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/state/rijndael256.h"

namespace bf::savecodec {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr size_t kSaltSize = 32;
inline constexpr size_t kIvSize = rijndael256::kBlockSize;
inline constexpr int kKeyIterations = 1000;

// The file cannot be decoded: not Base64, too short, wrong pass phrase, bad padding.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

rijndael256::Key deriveKey(std::string_view passPhrase, std::span<const uint8_t> salt);

// File bytes holding `jsonText`, under a fresh salt and IV.
std::string encode(std::string_view jsonText, std::string_view passPhrase);
// The JSON text the file holds, without its BOM. Throws DecodeError.
std::string decode(std::string_view fileBytes, std::string_view passPhrase);

}  // namespace bf::savecodec
