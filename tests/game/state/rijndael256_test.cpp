/*
 * Checks the cipher with 32-byte blocks, first one block against known bytes, then CBC with
 * padding against known bytes, for many lengths and with damaged input. Encryption and decryption
 * are checked together, so each result must also turn back into its plain text.
 */
#include "game/state/rijndael256.h"

#include <gtest/gtest.h>

#include <string>

#include "hex_bytes.h"

using namespace bf::rijndael256;

namespace {

using bf::test::hexBytes;

// Bytes the text does not supply stay zero. The text must not hold more bytes than A, as the copy
// does not check.
template <class A>
A fixed(std::string_view text) {
    A a{};
    const auto bytes = hexBytes(text);
    std::copy(bytes.begin(), bytes.end(), a.begin());
    return a;
}

// Published known answer for a 256-bit block and key.
TEST(Rijndael256, KnownAnswerBlock) {
    const auto key = fixed<Key>("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    const auto plain =
        fixed<Block>("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    const auto cipher =
        fixed<Block>("a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a");
    EXPECT_EQ(encryptBlock(key, plain), cipher);
    EXPECT_EQ(decryptBlock(key, cipher), plain);
}

// 100 bytes under CBC and PKCS#7, as another implementation produced them.
TEST(Rijndael256, KnownAnswerCbcWithPadding) {
    const auto key = fixed<Key>("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const auto iv =
        fixed<Block>("202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f");
    std::vector<uint8_t> plain(100);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i);
    const auto cipher = hexBytes(
        "5f654887ba4c6571a47067c1843c942d05271a7fa5f9c7a826774ac4956c302df430e6c280750f06854f43528d"
        "1f"
        "5ce6c603d04669a17bf669de9a9a748dc74145c05b4814670ca12e2579b83c8d22863350a816463b51669dd766"
        "91"
        "262d6e75bb588defee25ad3c54db17d0b19441cc364d485a36639e7ce44c27861d4366b7");
    EXPECT_EQ(encryptCbc(key, iv, plain), cipher);
    EXPECT_EQ(decryptCbc(key, iv, cipher), plain);
}

// Padding is added even when the data already fills its blocks: 0 and 31 bytes give 32, 32 gives
// 64, and 65 gives 96. At n = 32 the data looks just like the padding block behind it, and only
// that one block may come off.
TEST(Rijndael256, PaddingFillsToWholeBlocksForEveryLength) {
    const auto key = fixed<Key>("0f0e0d0c0b0a09080706050403020100");
    const Block iv{};
    for (size_t n = 0; n <= 65; ++n) {
        std::vector<uint8_t> plain(n, uint8_t(n));
        const auto cipher = encryptCbc(key, iv, plain);
        EXPECT_EQ(cipher.size(), (n / kBlockSize + 1) * kBlockSize) << n;
        EXPECT_EQ(decryptCbc(key, iv, cipher), plain) << n;
    }
}

TEST(Rijndael256, RejectsBrokenCipherText) {
    const Key key{};
    const Block iv{};
    // 40 bytes are padded to 64, so dropping one leaves 63, which is not whole blocks.
    const auto good = encryptCbc(key, iv, std::vector<uint8_t>(40, 7));
    const std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    auto flipped = good;
    flipped.back() ^= 0x5a;  // garbles the last block and with it the padding
    Key otherKey{};
    otherKey[0] = 1;
    EXPECT_THROW(decryptCbc(key, iv, {}), DecryptError);
    EXPECT_THROW(decryptCbc(key, iv, truncated), DecryptError);
    EXPECT_THROW(decryptCbc(key, iv, flipped), DecryptError);
    EXPECT_THROW(decryptCbc(otherKey, iv, good), DecryptError);
    // A whole block of padding is checked byte by byte.
    Block allPad;
    allPad.fill(32);
    // The last byte claims 32 bytes of padding but the first one disagrees. With an all-zero IV, a
    // single encrypted block is already valid CBC text.
    allPad[0] = 31;
    const Block encrypted = encryptBlock(key, allPad);
    EXPECT_THROW(decryptCbc(key, iv, encrypted), DecryptError);
}

}  // namespace
