#include "services/Rijndael256.h"

#include <algorithm>
#include <utility>

namespace Kembra {

namespace {

// A state column is a 32-bit word with row 0 in the low byte, so that column j is bytes 4j..4j+3 of a
// block read as a little-endian word.

using Table = std::array<std::uint32_t, 256>;
using ByteTable = std::array<std::uint8_t, 256>;

/// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t Xtime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) != 0 ? 0x1b : 0x00));
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1, a = Xtime(a)) {
        if ((b & 1) != 0) product ^= a;
    }
    return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t b, int n) {
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

/// SubBytes: the multiplicative inverse in GF(2^8) (0 maps to 0) followed by the affine map.
constexpr ByteTable MakeSbox() {
    // 3 generates the multiplicative group, so inverses come from its powers and logarithms.
    ByteTable power{};
    ByteTable logarithm{};
    std::uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = static_cast<std::uint8_t>(i);
        x = static_cast<std::uint8_t>(x ^ Xtime(x));
    }
    ByteTable sbox{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t inverse = b == 0 ? 0 : power[(255 - logarithm[b]) % 255];
        sbox[b] = static_cast<std::uint8_t>(inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^
                                            RotateLeft(inverse, 3) ^ RotateLeft(inverse, 4) ^ 0x63);
    }
    return sbox;
}

constexpr ByteTable InvertTable(const ByteTable& table) {
    ByteTable inverse{};
    for (int b = 0; b < 256; ++b) inverse[table[b]] = static_cast<std::uint8_t>(b);
    return inverse;
}

constexpr std::uint32_t Column(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
    return std::uint32_t{r0} | std::uint32_t{r1} << 8 | std::uint32_t{r2} << 16 | std::uint32_t{r3} << 24;
}

constexpr std::uint32_t RotateWord(std::uint32_t w, int bits) {
    return bits == 0 ? w : (w << bits) | (w >> (32 - bits));
}

/// One of the four lookup tables that fuse SubBytes with MixColumns (coefficients 02 01 01 03 for row 0
/// of the input); the table for input row r is the row 0 table with each column moved down r rows.
constexpr Table MakeEncryptTable(const ByteTable& sbox, int row) {
    Table table{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t s = sbox[b];
        table[b] = RotateWord(Column(Multiply(s, 2), s, s, Multiply(s, 3)), 8 * row);
    }
    return table;
}

/// As MakeEncryptTable, for InvSubBytes with InvMixColumns (coefficients 0e 09 0d 0b).
constexpr Table MakeDecryptTable(const ByteTable& inverseSbox, int row) {
    Table table{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t s = inverseSbox[b];
        table[b] = RotateWord(Column(Multiply(s, 14), Multiply(s, 9), Multiply(s, 13), Multiply(s, 11)), 8 * row);
    }
    return table;
}

constexpr ByteTable kSbox = MakeSbox();
constexpr ByteTable kInverseSbox = InvertTable(kSbox);
static_assert(kSbox[0x00] == 0x63 && kSbox[0x01] == 0x7c && kSbox[0x53] == 0xed && kSbox[0xff] == 0x16);
static_assert(kInverseSbox[0x63] == 0x00 && kInverseSbox[0xed] == 0x53);

constexpr std::array<Table, 4> kEncrypt = {MakeEncryptTable(kSbox, 0), MakeEncryptTable(kSbox, 1),
                                           MakeEncryptTable(kSbox, 2), MakeEncryptTable(kSbox, 3)};
constexpr std::array<Table, 4> kDecrypt = {MakeDecryptTable(kInverseSbox, 0), MakeDecryptTable(kInverseSbox, 1),
                                           MakeDecryptTable(kInverseSbox, 2), MakeDecryptTable(kInverseSbox, 3)};

// ShiftRows for 8 columns moves rows 1, 2 and 3 left by 1, 3 and 4 bytes: output column j takes row r
// from input column j + shift[r]. The inverse takes it from column j - shift[r], i.e. j + (8 - shift[r]).
constexpr std::size_t kShift1 = 1;
constexpr std::size_t kShift2 = 3;
constexpr std::size_t kShift3 = 4;
constexpr std::size_t kColumns = 8;
constexpr std::size_t kColumnMask = kColumns - 1;

using State = std::array<std::uint32_t, kColumns>;

std::uint32_t Load(const std::uint8_t* p) { return Column(p[0], p[1], p[2], p[3]); }

void Store(std::uint32_t w, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(w);
    p[1] = static_cast<std::uint8_t>(w >> 8);
    p[2] = static_cast<std::uint8_t>(w >> 16);
    p[3] = static_cast<std::uint8_t>(w >> 24);
}

std::uint8_t Row(std::uint32_t w, int row) { return static_cast<std::uint8_t>(w >> (8 * row)); }

std::uint32_t SubWord(std::uint32_t w) {
    return Column(kSbox[Row(w, 0)], kSbox[Row(w, 1)], kSbox[Row(w, 2)], kSbox[Row(w, 3)]);
}

/// InvMixColumns of one column: the decryption tables are InvMixColumns after InvSubBytes, so undoing
/// the S-box first leaves InvMixColumns alone.
std::uint32_t InvMixColumn(std::uint32_t w) {
    return kDecrypt[0][kSbox[Row(w, 0)]] ^ kDecrypt[1][kSbox[Row(w, 1)]] ^ kDecrypt[2][kSbox[Row(w, 2)]] ^
           kDecrypt[3][kSbox[Row(w, 3)]];
}

/// One full round for every column at once: `tables` fuse the byte substitution with the column mix,
/// S1..S3 are the column offsets of rows 1..3. The columns are spelt out at compile time and the round
/// is forced inline so that the state stays in registers; as a call it runs at half the speed.
template <std::size_t S1, std::size_t S2, std::size_t S3, std::size_t... J>
[[gnu::always_inline]] inline void Round(const std::array<Table, 4>& tables, const State& s, State& t,
                                         const std::uint32_t* keys, std::index_sequence<J...>) {
    ((t[J] = tables[0][Row(s[J], 0)] ^ tables[1][Row(s[(J + S1) & kColumnMask], 1)] ^
             tables[2][Row(s[(J + S2) & kColumnMask], 2)] ^ tables[3][Row(s[(J + S3) & kColumnMask], 3)] ^ keys[J]),
     ...);
}

/// The last round: substitution and row shift only, `box` being the plain S-box (or its inverse).
template <std::size_t S1, std::size_t S2, std::size_t S3>
void LastRound(const ByteTable& box, const State& s, const std::uint32_t* keys, std::uint8_t* out) {
    for (std::size_t j = 0; j < kColumns; ++j) {
        std::uint32_t w = Column(box[Row(s[j], 0)], box[Row(s[(j + S1) & kColumnMask], 1)],
                                 box[Row(s[(j + S2) & kColumnMask], 2)], box[Row(s[(j + S3) & kColumnMask], 3)]);
        Store(w ^ keys[j], out + 4 * j);
    }
}

/// A whole cipher (or inverse cipher) run over `rounds` rounds (an even number) with its round keys.
template <std::size_t S1, std::size_t S2, std::size_t S3>
void RunRounds(const std::array<Table, 4>& tables, const ByteTable& lastBox, const std::uint32_t* keys, int rounds,
               const std::uint8_t* in, std::uint8_t* out) {
    constexpr auto columns = std::make_index_sequence<kColumns>{};
    State s;
    State t;
    for (std::size_t j = 0; j < kColumns; ++j) s[j] = Load(in + 4 * j) ^ keys[j];
    // Two rounds per pass so that the state swaps between s and t without copying.
    for (int round = 1; round < rounds - 1; round += 2) {
        Round<S1, S2, S3>(tables, s, t, keys + kColumns * static_cast<std::size_t>(round), columns);
        Round<S1, S2, S3>(tables, t, s, keys + kColumns * static_cast<std::size_t>(round + 1), columns);
    }
    Round<S1, S2, S3>(tables, s, t, keys + kColumns * static_cast<std::size_t>(rounds - 1), columns);
    LastRound<S1, S2, S3>(lastBox, t, keys + kColumns * static_cast<std::size_t>(rounds), out);
}

void XorBlock(std::uint8_t* target, const std::uint8_t* other) {
    for (std::size_t i = 0; i < Rijndael256::BlockSize; ++i) target[i] ^= other[i];
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    static_assert(Rounds % 2 == 0 && Columns == kColumns, "RunRounds pairs the rounds over 8 columns");
    constexpr std::size_t keyWords = KeySize / 4;
    for (std::size_t i = 0; i < keyWords; ++i) encryptKeys_[i] = Load(key.data() + 4 * i);
    std::uint8_t roundConstant = 0x01;
    for (std::size_t i = keyWords; i < encryptKeys_.size(); ++i) {
        std::uint32_t w = encryptKeys_[i - 1];
        if (i % keyWords == 0) {
            // RotWord moves byte 1 to row 0: a right rotation with row 0 in the low byte.
            w = SubWord(RotateWord(w, 24)) ^ roundConstant;
            roundConstant = Xtime(roundConstant);
        } else if (i % keyWords == 4) {
            w = SubWord(w);
        }
        encryptKeys_[i] = encryptKeys_[i - keyWords] ^ w;
    }

    for (int round = 0; round <= Rounds; ++round) {
        const std::uint32_t* from = encryptKeys_.data() + Columns * static_cast<std::size_t>(Rounds - round);
        std::uint32_t* to = decryptKeys_.data() + Columns * static_cast<std::size_t>(round);
        bool outer = round == 0 || round == Rounds;
        for (std::size_t j = 0; j < Columns; ++j) to[j] = outer ? from[j] : InvMixColumn(from[j]);
    }
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    RunRounds<kShift1, kShift2, kShift3>(kEncrypt, kSbox, encryptKeys_.data(), Rounds, in, out);
}

void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    RunRounds<kColumns - kShift1, kColumns - kShift2, kColumns - kShift3>(kDecrypt, kInverseSbox, decryptKeys_.data(),
                                                                          Rounds, in, out);
}

std::vector<std::uint8_t> Rijndael256::EncryptCbc(std::span<const std::uint8_t> plain,
                                                  std::span<const std::uint8_t, BlockSize> iv) const {
    std::size_t fullBlocks = plain.size() / BlockSize;
    std::vector<std::uint8_t> cipher(BlockSize * (fullBlocks + 1));
    const std::uint8_t* previous = iv.data();
    std::uint8_t* out = cipher.data();
    std::array<std::uint8_t, BlockSize> block;
    for (std::size_t b = 0; b < fullBlocks; ++b, out += BlockSize) {
        std::copy_n(plain.data() + BlockSize * b, BlockSize, block.data());
        XorBlock(block.data(), previous);
        EncryptBlock(block.data(), out);
        previous = out;
    }
    std::size_t tail = plain.size() - BlockSize * fullBlocks;
    std::copy_n(plain.data() + BlockSize * fullBlocks, tail, block.data());
    std::fill(block.begin() + static_cast<std::ptrdiff_t>(tail), block.end(),
              static_cast<std::uint8_t>(BlockSize - tail));
    XorBlock(block.data(), previous);
    EncryptBlock(block.data(), out);
    return cipher;
}

std::optional<std::vector<std::uint8_t>> Rijndael256::DecryptCbc(std::span<const std::uint8_t> cipher,
                                                                 std::span<const std::uint8_t, BlockSize> iv) const {
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    std::vector<std::uint8_t> plain(cipher.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < cipher.size(); offset += BlockSize) {
        DecryptBlock(cipher.data() + offset, plain.data() + offset);
        XorBlock(plain.data() + offset, previous);
        previous = cipher.data() + offset;
    }
    std::uint8_t padding = plain.back();
    if (padding == 0 || padding > BlockSize) return std::nullopt;
    std::size_t kept = plain.size() - padding;
    bool uniform = std::all_of(plain.begin() + static_cast<std::ptrdiff_t>(kept), plain.end(),
                               [padding](std::uint8_t b) { return b == padding; });
    if (!uniform) return std::nullopt;
    plain.resize(kept);
    return plain;
}

}  // namespace Kembra
