/*
 * Computes the cipher on 32-byte arrays, and chains blocks for longer data. The substitution
 * tables are built at compile time, and the key is expanded into fifteen round keys before any
 * block is processed. Encryption and decryption share the row and column steps through an
 * `inverse` flag and run them in opposite order. The CBC functions expand the key once per
 * message, the single-block ones on each call.
 */
#include "game/state/rijndael256.h"

#include <algorithm>

namespace bf::rijndael256 {
namespace {

constexpr int kColumns = 8;  // Nb
constexpr int kRounds = 14;
constexpr int kShift[4] = {0, 1, 3, 4};  // row offsets for a 256-bit block

// Doubles x in GF(2^8). When the top bit is shifted out, 0x1b folds it back in: 0x57 gives 0xae,
// but 0x80 gives 0x1b.
constexpr uint8_t xtime(uint8_t x) { return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

constexpr uint8_t mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    // Shift-and-add multiplication with XOR as the addition: for b = 3 the result is a ^ xtime(a).
    for (; b; b >>= 1, a = xtime(a))
        if (b & 1) r ^= a;
    return r;
}

struct Tables {
    uint8_t sbox[256]{};
    uint8_t inverse[256]{};
};

// The S-box from its definition: the multiplicative inverse in GF(2^8) (by powers of the
// generator 3), then the affine map.
constexpr Tables makeTables() {
    uint8_t power[255]{}, log[256]{};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        log[p] = uint8_t(i);
        // Multiplies p by 3. The powers of 3 pass through all 255 nonzero bytes before repeating,
        // so `log` gets an entry for each of them.
        p = uint8_t(p ^ xtime(p));
    }
    Tables t;
    for (int x = 0; x < 256; ++x) {
        // The inverse of 3^k is 3^(255-k). The remainder matters for x = 1, whose log 0 would
        // otherwise index 255, one past the table. Zero has no inverse and stands for itself.
        uint8_t inv = x ? power[(255 - log[x]) % 255] : 0;
        uint8_t s = inv;
        // XORs in the inverse rotated left by 1 to 4 bits. For x = 1 that gives 0x1f, and with
        // 0x63 the entry is 0x7c.
        for (int i = 1; i < 5; ++i) s ^= uint8_t((inv << i) | (inv >> (8 - i)));
        s ^= 0x63;
        t.sbox[x] = s;
        t.inverse[s] = uint8_t(x);
    }
    return t;
}

constexpr Tables kTables = makeTables();

using RoundKeys = std::array<uint8_t, kBlockSize*(kRounds + 1)>;

RoundKeys expandKey(const Key& key) {
    constexpr int nk = 8;
    RoundKeys w{};
    for (size_t i = 0; i < kKeySize; ++i) w[i] = key[i];
    uint8_t rcon = 1;
    // `i` counts 4-byte words: the key fills words 0 to 7, and the loop derives words 8 to 119,
    // enough for 15 round keys of 8 words.
    for (int i = nk; i < kColumns * (kRounds + 1); ++i) {
        uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % nk == 0) {
            // The word is rotated by one byte while being substituted, so its first byte is saved
            // before t[0] is overwritten.
            uint8_t first = t[0];
            t[0] = uint8_t(kTables.sbox[t[1]] ^ rcon);
            t[1] = kTables.sbox[t[2]];
            t[2] = kTables.sbox[t[3]];
            t[3] = kTables.sbox[first];
            rcon = xtime(rcon);
        } else if (i % nk == 4) {
            for (auto& b : t) b = kTables.sbox[b];
        }
        for (int j = 0; j < 4; ++j) w[4 * i + j] = uint8_t(w[4 * (i - nk) + j] ^ t[j]);
    }
    return w;
}

void addRoundKey(Block& s, const RoundKeys& w, int round) {
    for (size_t i = 0; i < kBlockSize; ++i) s[i] ^= w[kBlockSize * round + i];
}

// Byte i of the block is row i % 4, column i / 4.
void shiftRows(Block& s, bool inverse) {
    Block t = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // In row 2, encryption fills column 0 from column 3 and decryption fills column 3 from
            // column 0. Adding kColumns keeps the left operand of % from going negative.
            int from = inverse ? (c - kShift[r] + kColumns) % kColumns : (c + kShift[r]) % kColumns;
            s[r + 4 * c] = t[r + 4 * from];
        }
}

void mixColumns(Block& s, bool inverse) {
    const uint8_t m[4] = {uint8_t(inverse ? 0x0e : 2), uint8_t(inverse ? 0x0b : 3),
                          uint8_t(inverse ? 0x0d : 1), uint8_t(inverse ? 0x09 : 1)};
    for (int c = 0; c < kColumns; ++c) {
        uint8_t* col = &s[4 * c];
        uint8_t a[4] = {col[0], col[1], col[2], col[3]};
        for (int r = 0; r < 4; ++r)
            col[r] = uint8_t(mul(a[r], m[0]) ^ mul(a[(r + 1) % 4], m[1]) ^
                             mul(a[(r + 2) % 4], m[2]) ^ mul(a[(r + 3) % 4], m[3]));
    }
}

Block encrypt(const RoundKeys& w, Block s) {
    addRoundKey(s, w, 0);
    for (int round = 1; round <= kRounds; ++round) {
        for (auto& b : s) b = kTables.sbox[b];
        shiftRows(s, false);
        // The last round has no column mixing. decrypt matches this by skipping it at round 0,
        // after removing the key that encrypt added before its first round.
        if (round != kRounds) mixColumns(s, false);
        addRoundKey(s, w, round);
    }
    return s;
}

Block decrypt(const RoundKeys& w, Block s) {
    addRoundKey(s, w, kRounds);
    for (int round = kRounds - 1; round >= 0; --round) {
        shiftRows(s, true);
        for (auto& b : s) b = kTables.inverse[b];
        addRoundKey(s, w, round);
        if (round != 0) mixColumns(s, true);
    }
    return s;
}

}  // namespace

Block encryptBlock(const Key& key, const Block& plain) { return encrypt(expandKey(key), plain); }
Block decryptBlock(const Key& key, const Block& cipher) { return decrypt(expandKey(key), cipher); }

std::vector<uint8_t> encryptCbc(const Key& key, const Block& iv, std::span<const uint8_t> plain) {
    const RoundKeys w = expandKey(key);
    // Always 1 to 32: 70 bytes get 26 more, and 64 bytes get a whole extra block, so the last byte
    // is a pad count in every message.
    const size_t pad = kBlockSize - plain.size() % kBlockSize;
    std::vector<uint8_t> out(plain.begin(), plain.end());
    out.insert(out.end(), pad, uint8_t(pad));
    Block chain = iv;
    for (size_t at = 0; at < out.size(); at += kBlockSize) {
        for (size_t i = 0; i < kBlockSize; ++i) chain[i] ^= out[at + i];
        chain = encrypt(w, chain);
        std::copy(chain.begin(), chain.end(), out.begin() + at);
    }
    return out;
}

std::vector<uint8_t> decryptCbc(const Key& key, const Block& iv, std::span<const uint8_t> cipher) {
    // The emptiness test also protects out.back() below, which needs at least one byte.
    if (cipher.empty() || cipher.size() % kBlockSize != 0)
        throw DecryptError("cipher text is not a whole number of 32-byte blocks");
    const RoundKeys w = expandKey(key);
    std::vector<uint8_t> out(cipher.size());
    Block chain = iv;
    for (size_t at = 0; at < cipher.size(); at += kBlockSize) {
        Block in;
        std::copy_n(cipher.begin() + at, kBlockSize, in.begin());
        Block plain = decrypt(w, in);
        for (size_t i = 0; i < kBlockSize; ++i) out[at + i] = uint8_t(plain[i] ^ chain[i]);
        chain = in;
    }
    const uint8_t pad = out.back();
    // The range is checked before the scan: with at least 32 bytes in `out`, a count of at most 32
    // cannot index before its start.
    bool ok = pad >= 1 && pad <= kBlockSize;
    for (size_t i = 0; ok && i < pad; ++i) ok = out[out.size() - 1 - i] == pad;
    if (!ok) throw DecryptError("padding is invalid");
    out.erase(out.end() - pad, out.end());
    return out;
}

}  // namespace bf::rijndael256
