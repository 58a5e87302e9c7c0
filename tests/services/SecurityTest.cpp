// Save-file encryption: key derivation, the file written by another implementation of the format,
// round trips, and rejection of anything that is not a sound save text.
#include "services/Security.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

namespace {

using Kembra::Security;
using Key = std::array<std::uint8_t, 32>;

constexpr const char* kPassPhrase = "Vero5072";

// Opens in binary mode so that the bytes compare exactly, with no line-end conversion. A missing
// file is reported with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(PIXELHAUL_FIXTURES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

/// 32 bytes counting up from `first`.
Key Counting(std::uint8_t first) {
    Key bytes;
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Writes the high half of each byte first and in lower case, as the expected key below is written.
std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

/// Base64 of `size` bytes counting from 0, built without the code under test.
std::string Base64OfCounting(std::size_t size) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < size; i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>((i & 0xff) << 16 | ((i + 1) & 0xff) << 8 | ((i + 2) & 0xff));
        std::size_t left = size - i;
        text += alphabet[group >> 18 & 63];
        text += alphabet[group >> 12 & 63];
        text += left > 1 ? alphabet[group >> 6 & 63] : '=';
        text += left > 2 ? alphabet[group & 63] : '=';
    }
    return text;
}

// Uses the same salt, 0x40 to 0x5f, as the exact reproduction of the sample below, so a failure in
// both points to the key derivation.
TEST(SecurityTest, DerivesTheKnownPbkdf2Key) {
    EXPECT_EQ(ToHex(Security::DeriveKey(kPassPhrase, Counting(0x40))),
              "e21744d8b37220c8a2b95022a6300c8c1d380866b8b1f8c957c423372f2fd313");
}

TEST(SecurityTest, ReadsTheSampleSaveFile) {
    EXPECT_EQ(Security::Decrypt(ReadFixture("save-sample.dat"), kPassPhrase), ReadFixture("save-sample.json"));
}

TEST(SecurityTest, ReproducesTheSampleSaveFileExactly) {
    // Passing the salt and IV in makes the output repeatable, which Encrypt with its fresh random
    // values cannot be. The comparison covers the whole text, so the fixture may not gain even a
    // final newline.
    EXPECT_EQ(Security::EncryptWith(ReadFixture("save-sample.json"), kPassPhrase, Counting(0x40), Counting(0x60)),
              ReadFixture("save-sample.dat"));
}

TEST(SecurityTest, RoundTripsTextsOfAnyKind) {
    const std::vector<std::string> texts = {
        "",
        R"({"nCoins":3,"level":1})",
        "Grüße aus München — 東京 🚚",
        std::string(32, 'x'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string sealed = Security::Encrypt(text, kPassPhrase);
        // The 64 bytes are the salt and the IV, followed by the padded ciphertext. An empty text
        // gives 96 bytes, and the 32 letters give 128. The size counts UTF-8 bytes, not
        // characters.
        std::size_t bytes = 64 + 32 * (text.size() / 32 + 1);
        // Base64 turns each started group of three bytes into four characters: 96 bytes become 128
        // characters, and 128 bytes become 172.
        EXPECT_EQ(sealed.size(), (bytes + 2) / 3 * 4);
        EXPECT_EQ(sealed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(Security::Decrypt(sealed, kPassPhrase), text);
    }
}

TEST(SecurityTest, DrawsAFreshSaltAndIvEachTime) {
    std::string first = Security::Encrypt("same text", kPassPhrase);
    std::string second = Security::Encrypt("same text", kPassPhrase);
    // A character carries 6 bits, so the first 43 hold the 256 bits of the salt and the first two
    // bits of the IV.
    EXPECT_NE(first.substr(0, 43), second.substr(0, 43)) << "salt repeated";
    // These 42 characters hold bits 258 to 509, which all belong to the IV; its last two bits
    // share a character with the ciphertext.
    EXPECT_NE(first.substr(43, 42), second.substr(43, 42)) << "IV repeated";
    EXPECT_NE(first, second);
}

struct Rejected {
    const char* name;
    std::string text;
};

TEST(SecurityTest, RejectsWhatIsNotASaveText) {
    const std::string sample = ReadFixture("save-sample.dat");
    std::string withNewline = sample;
    withNewline.insert(76, "\n");
    std::string withSpace = sample;
    // Four from the end is the border between the last two groups of four, so the space splits no
    // group and must still be refused.
    withSpace.insert(withSpace.size() - 4, " ");
    std::string unpadded = sample;
    unpadded.pop_back();
    std::string strayBits = sample;
    // In the alphabet g is 32 and h is 33, so only the lowest bit changes, one that carries no
    // data.
    strayBits[strayBits.size() - 2] = 'h';  // "iWg=" holds 16 bits; 'h' sets a bit below them

    const std::vector<Rejected> cases = {
        {"empty", ""},
        {"outside the alphabet", "!!!!"},
        {"length not a multiple of 4", "abc"},
        {"newline inside", withNewline},
        {"space inside", withSpace},
        {"padding removed", unpadded},
        {"padding in the middle", "QQ==QUJD"},
        {"bits under the padding", strayBits},
        {"fewer than 96 bytes", Base64OfCounting(95)},
        {"salt, IV and 33 bytes", Base64OfCounting(64 + 33)},
    };
    for (const Rejected& c : cases) {
        SCOPED_TRACE(c.name);
        // The type counts: any other exception, such as one from the standard library, fails the
        // test.
        EXPECT_THROW(Security::Decrypt(c.text, kPassPhrase), Security::Error);
    }
}

TEST(SecurityTest, NeverReturnsTheSaveFromDamageOrAWrongPassPhrase) {
    const std::string sample = ReadFixture("save-sample.dat");
    const std::string json = ReadFixture("save-sample.json");
    std::string damaged = sample;
    // The position lies in the group before the last, within the final ciphertext block. The
    // replacement differs from the old character but stays in the alphabet, so the text still
    // decodes and the damage reaches the decryption.
    damaged[damaged.size() - 6] = damaged[damaged.size() - 6] == 'A' ? 'B' : 'A';

    struct Attempt {
        const char* name;
        std::string text;
        const char* passPhrase;
    };
    const std::vector<Attempt> attempts = {
        {"character changed near the end", damaged, kPassPhrase},
        {"wrong pass phrase", sample, "Vero5073"},
        {"empty pass phrase", sample, ""},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.name);
        try {
            // Both outcomes are allowed. A scrambled last block can by chance end in well-formed
            // padding, for which a final byte of 1 is enough, and then a wrong text comes back
            // instead of an error. Only the original JSON is a failure.
            EXPECT_NE(Security::Decrypt(a.text, a.passPhrase), json);
        } catch (const Security::Error&) {
            SUCCEED();
        }
    }
}

}  // namespace
