/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. decode strips white space
 * and checks length, padding and alphabet itself before calling OpenSSL, then cuts off the bytes
 * that padding adds.
 */
#include "game/state/base64.h"

#include <openssl/evp.h>

namespace bf::base64 {
namespace {
bool isAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}
}  // namespace

std::string encode(std::span<const uint8_t> bytes) {
    // Four characters per started group of three bytes: 4 bytes give 8. The terminating zero
    // OpenSSL also writes falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') plain += c;
    if (plain.size() % 4 != 0) return std::nullopt;

    size_t padding = 0;
    while (padding < 2 && padding < plain.size() && plain[plain.size() - 1 - padding] == '=')
        ++padding;
    // An = outside the closing run of at most two fails here.
    for (size_t i = 0; i + padding < plain.size(); ++i)
        if (!isAlphabet(plain[i])) return std::nullopt;
    if (plain.empty()) return std::vector<uint8_t>{};

    std::vector<uint8_t> out(plain.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(plain.data()),
                            int(plain.size()));
    if (n < 0) return std::nullopt;
    // OpenSSL counts padding as zero bytes: "TQ==" decodes to 3, and taking off 2 leaves 1.
    out.resize(size_t(n) - padding);
    return out;
}

}  // namespace bf::base64
