// The save-file block cipher: known answers, CBC with PKCS#7 padding, and rejection of damaged input.
#include "services/Rijndael256.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <numeric>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kembra::Rijndael256;

// Reads two hex digits for each byte, so an odd digit at the end is ignored: "0aff1" gives 0x0a
// and 0xff. A pair that does not begin with a number makes std::stoi throw.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

/// The name=hex lines of the known-answer fixture, as bytes.
std::map<std::string, Bytes> ReadKnownAnswers() {
    // A file that cannot be opened yields an empty map here; the test notices through its size
    // checks.
    std::ifstream in(std::string(PIXELHAUL_FIXTURES_DIR) + "/rijndael256.txt");
    std::map<std::string, Bytes> values;
    for (std::string line; std::getline(in, line);) {
        std::size_t equals = line.find('=');
        // Lines without an equals sign are skipped, and a repeated name keeps its last value.
        if (equals != std::string::npos) values[line.substr(0, equals)] = FromHex(line.substr(equals + 1));
    }
    return values;
}

/// 0, 1, 2, ... starting at `first`.
Bytes Counting(std::size_t size, std::uint8_t first = 0) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Copies exactly 32 bytes without checking the length, so the caller must pass at least that many.
std::array<std::uint8_t, 32> Block(const Bytes& bytes) {
    std::array<std::uint8_t, 32> block{};
    std::copy_n(bytes.begin(), block.size(), block.begin());
    return block;
}

// The key runs from 0x10 to 0x2f and the IV from 0xa0 to 0xbf, so the two share no byte value.
const std::array<std::uint8_t, 32> kKey = Block(Counting(32, 0x10));
const std::array<std::uint8_t, 32> kIv = Block(Counting(32, 0xa0));

TEST(Rijndael256Test, MatchesPublishedKnownAnswers) {
    std::map<std::string, Bytes> kat = ReadKnownAnswers();
    for (const char* name : {"key", "plain", "c1", "c2"}) {
        // Indexing the map creates an empty entry for a missing name, which then fails here as
        // size 0. The test must stop at that point, because Block and the raw pointers below read
        // 32 bytes unchecked.
        ASSERT_EQ(kat[name].size(), 32u) << "fixture line " << name;
    }
    Rijndael256 cipher(Block(kat["key"]));
    Bytes out(32);

    cipher.EncryptBlock(kat["plain"].data(), out.data());
    EXPECT_EQ(out, kat["c1"]);
    // The second answer is the first one encrypted again, so the two decryptions below walk the
    // same chain back to the plain text.
    cipher.EncryptBlock(kat["c1"].data(), out.data());
    EXPECT_EQ(out, kat["c2"]);
    cipher.DecryptBlock(kat["c2"].data(), out.data());
    EXPECT_EQ(out, kat["c1"]);
    cipher.DecryptBlock(kat["c1"].data(), out.data());
    EXPECT_EQ(out, kat["plain"]);
}

TEST(Rijndael256Test, BlockOperationsWorkInPlaceAndInvertEachOther) {
    Rijndael256 cipher(kKey);
    const Bytes plain = Counting(32, 0x33);
    Bytes separate(32);
    cipher.EncryptBlock(plain.data(), separate.data());

    Bytes inPlace = plain;
    // Input and output are the same buffer: a cipher that wrote output before it had read all its
    // input would differ from the separate result.
    cipher.EncryptBlock(inPlace.data(), inPlace.data());
    EXPECT_EQ(inPlace, separate);
    // A cipher that merely copied its input would pass the other checks, so the change itself is
    // checked too.
    EXPECT_NE(inPlace, plain);
    cipher.DecryptBlock(inPlace.data(), inPlace.data());
    EXPECT_EQ(inPlace, plain);
}

class Rijndael256CbcRoundTrip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Rijndael256CbcRoundTrip, PadsToWholeBlocksAndDecryptsBack) {
    const std::size_t n = GetParam();
    Rijndael256 cipher(kKey);
    const Bytes plain = Counting(n, 0x01);

    const Bytes sealed = cipher.EncryptCbc(plain, kIv);
    // At least one padding byte is written, so a whole number of blocks gains another: 31 bytes
    // seal to 32, but 32 bytes seal to 64.
    ASSERT_EQ(sealed.size(), 32 * (n / 32 + 1));

    // The first block is chained to the IV, and the last one holds PKCS#7 padding of 32 - n % 32 bytes.
    Bytes first(32);
    cipher.DecryptBlock(sealed.data(), first.data());
    for (std::size_t i = 0; i < 32; ++i) first[i] ^= kIv[i];
    // For 33 bytes this is 31, and for 32 bytes it is a full 32, never 0.
    const std::uint8_t pad = static_cast<std::uint8_t>(32 - n % 32);
    for (std::size_t i = 0; i < 32; ++i) {
        // With fewer than 32 bytes the first block is also the last, so the padding shows up here
        // already.
        std::uint8_t expected = i < n ? plain[i] : pad;
        ASSERT_EQ(first[i], expected) << "first block byte " << i;
    }
    Bytes last(32);
    cipher.DecryptBlock(sealed.data() + sealed.size() - 32, last.data());
    // A single block is chained to the IV; otherwise the chain is the ciphertext block before the
    // last, which starts 64 bytes from the end.
    const std::uint8_t* chain = sealed.size() == 32 ? kIv.data() : sealed.data() + sealed.size() - 64;
    for (std::size_t i = 0; i < 32; ++i) last[i] ^= chain[i];
    // The round brackets matter: they build pad copies of the value pad, where braces would build
    // a list of two bytes.
    EXPECT_EQ(Bytes(last.end() - pad, last.end()), Bytes(pad, pad));

    std::optional<Bytes> opened = cipher.DecryptCbc(sealed, kIv);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, plain);
}

// The sizes sit on and beside the block boundaries, where the padding length jumps between 1 and
// 32.
INSTANTIATE_TEST_SUITE_P(Rijndael256, Rijndael256CbcRoundTrip, ::testing::Values(0u, 1u, 31u, 32u, 33u, 64u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });

TEST(Rijndael256CbcTest, RejectsLengthsThatAreNotWholeBlocks) {
    Rijndael256 cipher(kKey);
    const Bytes sealed = cipher.EncryptCbc(Counting(40), kIv);
    // The 40 bytes seal to 64, so each length is a valid prefix. Zero is a multiple of 32 but is
    // still refused, since even an empty text seals to one block.
    for (std::size_t length : {0u, 31u, 33u}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(cipher.DecryptCbc(std::span(sealed).first(length), kIv).has_value());
    }
}

TEST(Rijndael256CbcTest, RejectsDamageAndWrongKey) {
    Rijndael256 cipher(kKey);
    const Bytes plain = Counting(40);
    Bytes flipped = cipher.EncryptCbc(plain, kIv);
    // A changed ciphertext bit scrambles the whole last block, which held 24 padding bytes.
    // Rejection rests on that padding, and the fixed key and IV make the outcome the same in each
    // run.
    flipped.back() ^= 0x01;
    EXPECT_FALSE(cipher.DecryptCbc(flipped, kIv).has_value());

    std::array<std::uint8_t, 32> otherKey = kKey;
    otherKey[31] ^= 0x80;
    EXPECT_FALSE(Rijndael256(otherKey).DecryptCbc(cipher.EncryptCbc(plain, kIv), kIv).has_value());
}

// An empty keptBytes means the block must be rejected; otherwise it is how many leading bytes of
// lastBlock come back.
struct PaddingCase {
    const char* name;
    Bytes lastBlock;
    std::optional<std::size_t> keptBytes;
};

TEST(Rijndael256CbcTest, AcceptsOnlyWellFormedPadding) {
    // Fills the front with values from 0x41 up, which cannot pass for padding bytes of 1 to 32.
    // The tail may hold at most 32 bytes, or the subtraction wraps.
    auto endingWith = [](Bytes tail) {
        Bytes block = Counting(32 - tail.size(), 0x41);
        block.insert(block.end(), tail.begin(), tail.end());
        return block;
    };
    const std::vector<PaddingCase> cases = {
        {"one byte of 1", endingWith({1}), 31},
        {"three bytes of 3", endingWith({3, 3, 3}), 29},
        {"full block of 32", Bytes(32, 32), 0},
        {"pad byte 0", endingWith({0}), std::nullopt},
        {"pad byte 33", endingWith({33}), std::nullopt},
        {"pad bytes differ", endingWith({3, 2, 3}), std::nullopt},
        {"31 bytes of 32", endingWith(Bytes(31, 32)), std::nullopt},
    };
    Rijndael256 cipher(kKey);
    for (const PaddingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One CBC block by hand, with the padding as given rather than as EncryptCbc would write it.
        Bytes sealed = c.lastBlock;
        // For a single block, CBC is just this XOR with the IV followed by the block encryption,
        // so DecryptCbc sees exactly lastBlock before it checks the padding.
        for (std::size_t i = 0; i < 32; ++i) sealed[i] ^= kIv[i];
        cipher.EncryptBlock(sealed.data(), sealed.data());

        std::optional<Bytes> opened = cipher.DecryptCbc(sealed, kIv);
        ASSERT_EQ(opened.has_value(), c.keptBytes.has_value());
        if (!opened) continue;
        EXPECT_EQ(*opened, Bytes(c.lastBlock.begin(), c.lastBlock.begin() + static_cast<std::ptrdiff_t>(*c.keptBytes)));
    }
}

}  // namespace
