/*
 * Wraps JSON text into the bytes of a save file and unwraps it again. Encoding works from the
 * inside out, drawing a new salt and IV on each call, so equal records give different files.
 * Decoding peels the layers in reverse and needs the salt first, since the key is derived from it.
 * Bad file content surfaces as DecodeError, a failed key derivation as a plain std::runtime_error.
 */
#include "game/state/save_codec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>

#include "game/state/base64.h"

namespace bf::savecodec {
namespace {

template <size_t N>
std::array<uint8_t, N> randomBytes() {
    std::array<uint8_t, N> out;
    // RAND_bytes returns 1 only on success; otherwise `out` may still be uninitialised and must
    // not be used.
    if (RAND_bytes(out.data(), int(N)) != 1) throw std::runtime_error("no secure random bytes");
    return out;
}

std::string_view withoutBom(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

std::span<const uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

rijndael256::Key deriveKey(std::string_view passPhrase, std::span<const uint8_t> salt) {
    rijndael256::Key key;
    // The length is passed explicitly, so a zero byte inside the phrase counts as part of it.
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), int(passPhrase.size()), salt.data(),
                               int(salt.size()), kKeyIterations, int(key.size()), key.data()) != 1)
        throw std::runtime_error("key derivation failed");
    return key;
}

std::string encode(std::string_view jsonText, std::string_view passPhrase) {
    const std::string inner = base64::encode(std::string(kByteOrderMark) + std::string(jsonText));
    const auto salt = randomBytes<kSaltSize>();
    const auto iv = randomBytes<kIvSize>();
    const auto cipher = rijndael256::encryptCbc(deriveKey(passPhrase, salt), iv, bytesOf(inner));

    // decode finds the parts by fixed offsets: salt at 0, IV at 32, cipher text from 64.
    std::vector<uint8_t> envelope(salt.begin(), salt.end());
    envelope.insert(envelope.end(), iv.begin(), iv.end());
    envelope.insert(envelope.end(), cipher.begin(), cipher.end());
    return std::string(kByteOrderMark) + base64::encode(envelope);
}

std::string decode(std::string_view fileBytes, std::string_view passPhrase) {
    const auto envelope = base64::decode(withoutBom(fileBytes));
    if (!envelope) throw DecodeError("the file is not Base64 text");
    // The minimum is 32 + 32 + 32 = 96 bytes, as even empty text encrypts to one block. The
    // slicing below relies on it.
    if (envelope->size() < kSaltSize + kIvSize + rijndael256::kBlockSize)
        throw DecodeError("the file is too short to hold a record");

    const std::span<const uint8_t> all(*envelope);
    const auto salt = all.first(kSaltSize);
    rijndael256::Block iv;
    std::copy_n(all.begin() + kSaltSize, kIvSize, iv.begin());
    std::vector<uint8_t> inner;
    try {
        inner = rijndael256::decryptCbc(deriveKey(passPhrase, salt), iv,
                                        all.subspan(kSaltSize + kIvSize));
    } catch (const rijndael256::DecryptError& e) {
        throw DecodeError(std::string("cannot decrypt (wrong pass phrase or damaged file): ") +
                          e.what());
    }
    const auto record = base64::decode({reinterpret_cast<const char*>(inner.data()), inner.size()});
    // A wrong key can by chance leave a valid pad, such as a last byte of 1, so this is a second
    // check.
    if (!record) throw DecodeError("the decrypted text is not Base64 (wrong pass phrase?)");
    return std::string(withoutBom({reinterpret_cast<const char*>(record->data()), record->size()}));
}

}  // namespace bf::savecodec
