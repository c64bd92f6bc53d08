/*
 * Checks the save file format from the inside out: Base64, key derivation and the whole codec. The
 * JSON with a byte-order mark is put in Base64, encrypted, prefixed with salt and IV, put in
 * Base64 again and given another mark; decoding undoes this in reverse.
 */
#include "game/state/save_codec.h"

#include <gtest/gtest.h>

#include "game/state/base64.h"
#include "hex_bytes.h"

using namespace bf;
using savecodec::DecodeError;
using test::hexBytes;

namespace {

constexpr std::string_view kPass = "Pass-Word1";
constexpr std::string_view kJson = R"({"WeaponType":"Sphere","BallMass":5000.0})";

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesWithPaddingAndIgnoresWhiteSpace) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64::encode(plain), encoded);
        EXPECT_EQ(base64::decode(encoded), bytes(plain)) << encoded;
    }
    EXPECT_EQ(base64::decode(" Zm\r\n9v\t"), bytes("foo"));
    // Wrong length, a foreign character, misplaced padding and a leading byte-order mark are all
    // refused, so the mark has to be removed before decoding.
    for (std::string_view bad :
         {"Zm9", "Zm9v!", "Z===", "Zg=a", "Zm=v", "=Zm9", "\xef\xbb\xbfZm9v"})
        EXPECT_FALSE(base64::decode(bad)) << bad;
}

TEST(SaveCodec, EveryLayerHasItsShape) {
    const std::string file = savecodec::encode(kJson, kPass);
    // Must hold before the first three bytes are cut off as the mark.
    ASSERT_TRUE(file.starts_with("\xEF\xBB\xBF"));
    const std::string outer = file.substr(3);
    EXPECT_EQ(outer.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);

    const auto envelope = base64::decode(outer);
    ASSERT_TRUE(envelope);
    // 32 bytes of salt, 32 of IV and at least one 32-byte cipher block make 96.
    ASSERT_GE(envelope->size(), 96u);
    EXPECT_EQ((envelope->size() - 64) % 32, 0u);

    // Peeled by hand: salt, IV, then the cipher text under the derived key.
    const std::span<const uint8_t> all(*envelope);
    rijndael256::Block iv;
    std::copy_n(all.begin() + 32, 32, iv.begin());
    const auto inner =
        rijndael256::decryptCbc(savecodec::deriveKey(kPass, all.first(32)), iv, all.subspan(64));
    const auto record = base64::decode(text(inner));
    ASSERT_TRUE(record);
    EXPECT_EQ(text(*record), "\xEF\xBB\xBF" + std::string(kJson));
}

// The key depends only on pass phrase and salt, which is what lets a file be opened again from the
// salt stored in it.
TEST(SaveCodec, KeyIsPbkdf2HmacSha1WithAThousandRounds) {
    // Expected bytes from another PBKDF2 implementation.
    const auto key = savecodec::deriveKey(kPass, bytes("saltsaltsaltsaltsaltsaltsaltsalt"));
    EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()),
              hexBytes("2ea63ed103053076f2504cfebd99d4c184a5471ad2e76cb9cf0741acd55bc580"));
}

// The same record gives different files, yet both decode with the pass phrase alone because each
// carries its own salt and IV.
TEST(SaveCodec, TwoEncodingsDifferAndBothDecode) {
    const std::string a = savecodec::encode(kJson, kPass);
    const std::string b = savecodec::encode(kJson, kPass);
    EXPECT_NE(a, b);
    EXPECT_EQ(savecodec::decode(a, kPass), kJson);
    EXPECT_EQ(savecodec::decode(b, kPass), kJson);
}

TEST(SaveCodec, DecodesWithoutOuterBomAndWithLineBreaks) {
    std::string file = savecodec::encode(kJson, kPass).substr(3);
    // Position 40 is inside the Base64 text, which is at least 128 characters long.
    file.insert(40, "\r\n");
    EXPECT_EQ(savecodec::decode(file + "\n", kPass), kJson);
}

TEST(SaveCodec, UndecodableFilesRaise) {
    const std::string good = savecodec::encode(kJson, kPass);
    // One byte below the 96-byte minimum; the next has 97, leaving 33 cipher bytes. Both are valid
    // Base64, so only the size checks can refuse them.
    const std::string shortEnvelope = base64::encode(std::vector<uint8_t>(95, 1));
    const std::string unalignedEnvelope = base64::encode(std::vector<uint8_t>(97, 1));
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "empty"},
        {"\xEF\xBB\xBF", "only a byte-order mark"},
        {"not base64 at all", "not Base64"},
        {shortEnvelope, "under 64 bytes plus one block"},
        {unalignedEnvelope, "not whole blocks"},
        {good.substr(0, good.size() - 1), "last byte removed"},
        {good.substr(0, good.size() - 4), "last four bytes removed"},
    };
    for (const auto& [file, what] : cases)
        EXPECT_THROW(savecodec::decode(file, kPass), DecodeError) << what;
    // A wrong pass phrase must raise the same error as a damaged file, not return garbage.
    EXPECT_THROW(savecodec::decode(good, "Pass-Word2"), DecodeError);
}

}  // namespace
