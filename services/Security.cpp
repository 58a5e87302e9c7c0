/*
 * Turns text and a pass phrase into one Base64 string and back. Encrypt draws the salt and IV and
 * hands them to EncryptWith, which derives the key, encrypts and packs the three parts. Decrypt
 * unpacks in the opposite order, because it needs the salt from the text before it can derive the
 * same key. Helpers that fail with an empty optional have that turned into an Error before it
 * reaches the caller.
 */
#include "services/Security.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <optional>
#include <vector>

#include "services/Rijndael256.h"

namespace Kembra {

namespace {

// One size serves key, block, salt and IV: 256 / 8 = 32 bytes. The fixed-size spans below take
// their extent from it, so Keysize cannot change without the cipher's sizes changing too.
constexpr std::size_t kChunk = Security::Keysize / 8;
static_assert(kChunk == Rijndael256::BlockSize && kChunk == Rijndael256::KeySize);
/// Salt and IV in front of the cipher text.
constexpr std::size_t kHeader = 2 * kChunk;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// Built from kAlphabet, so encoder and decoder cannot drift apart; '=' and other characters
// outside it stay kNotBase64.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotBase64);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t left = bytes.size() - i;
        // Absent bytes count as zero bits and their digits become '='. The single byte 0x41 makes
        // the group 0x410000, whose top two digits are 16 and 16, giving "QQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (left > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

/// Strict Base64: whole groups of 4 from the standard alphabet, '=' only as the last one or two
/// characters, and no stray bits under the padding. Anything else (whitespace included) is nothing.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length is a multiple of 4 by now, so a non-empty text has a character at size - 2. An
    // '=' further forward stays among the digits and is refused by the table.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        int value = kDecode[static_cast<unsigned char>(text[i])];
        if (value == kNotBase64) return std::nullopt;
        group = group << 6 | static_cast<std::uint32_t>(value);
        // Four digits fill 24 bits, so three bytes come out and the group restarts. A padded last
        // group stops short of this and leaves its bits in group.
        if (i % 4 != 3) continue;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        bytes.push_back(static_cast<std::uint8_t>(group));
        group = 0;
    }
    // Two digits hold 12 bits: one byte and 4 spare. "QQ==" leaves 0x410, giving 0x41; "QR=="
    // leaves 0x411 and is refused, so a byte sequence has just one accepted spelling.
    if (padding == 2) {
        if ((group & 0x0f) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        // Three digits hold 18 bits: two bytes and 2 spare. "QUI=" leaves 0x10508, giving 0x41 and
        // 0x42.
        if ((group & 0x03) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A cipher whose key is wiped from the stack as soon as the round keys exist.
Rijndael256 MakeCipher(std::string_view passPhrase, std::span<const std::uint8_t, kChunk> salt) {
    std::array<std::uint8_t, kChunk> key = Security::DeriveKey(passPhrase, salt);
    Rijndael256 cipher(key);
    // OPENSSL_cleanse, because a plain memset on an array about to die may be optimised away.
    OPENSSL_cleanse(key.data(), key.size());
    return cipher;
}

}  // namespace

std::string Security::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    std::array<std::uint8_t, kChunk> salt = Generate256BitsOfRandomEntropy();
    std::array<std::uint8_t, kChunk> iv = Generate256BitsOfRandomEntropy();
    return EncryptWith(plainText, passPhrase, salt, iv);
}

std::string Security::EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                  std::span<const std::uint8_t, 32> salt, std::span<const std::uint8_t, 32> iv) {
    std::vector<std::uint8_t> cipherText = MakeCipher(passPhrase, salt).EncryptCbc(BytesOf(plainText), iv);
    std::vector<std::uint8_t> file;
    file.reserve(kHeader + cipherText.size());
    file.insert(file.end(), salt.begin(), salt.end());
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), cipherText.begin(), cipherText.end());
    return EncodeBase64(file);
}

std::string Security::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    std::optional<std::vector<std::uint8_t>> file = DecodeBase64(cipherText);
    if (!file) throw Error("encrypted text is not valid Base64");
    // Padding adds at least one byte, so even an empty text has one cipher block: 64 + 32 = 96
    // bytes. The fixed-size spans below rely on this check.
    if (file->size() < kHeader + kChunk) throw Error("encrypted text is too short");
    if ((file->size() - kHeader) % kChunk != 0) throw Error("encrypted text is not whole cipher blocks");
    std::span<const std::uint8_t> bytes(*file);
    std::span<const std::uint8_t, kChunk> salt = bytes.first<kChunk>();
    std::span<const std::uint8_t, kChunk> iv = bytes.subspan<kChunk, kChunk>();
    std::optional<std::vector<std::uint8_t>> plain =
        MakeCipher(passPhrase, salt).DecryptCbc(bytes.subspan(kHeader), iv);
    // The length has been checked above, so an empty result here comes from the padding.
    if (!plain) throw Error("wrong pass phrase or damaged data");
    return {plain->begin(), plain->end()};
}

std::array<std::uint8_t, 32> Security::DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t, 32> salt) {
    // OpenSSL takes the length as an int, so a longer phrase must be stopped before the cast.
    if (passPhrase.size() > static_cast<std::size_t>(INT_MAX)) throw Error("pass phrase is too long");
    std::array<std::uint8_t, 32> key{};
    // OpenSSL wants a real pointer even for an empty pass phrase.
    const char* password = passPhrase.empty() ? "" : passPhrase.data();
    int ok =
        PKCS5_PBKDF2_HMAC(password, static_cast<int>(passPhrase.size()), salt.data(), static_cast<int>(salt.size()),
                          DerivationIterations, EVP_sha1(), static_cast<int>(key.size()), key.data());
    if (ok != 1) throw Error("key derivation failed");
    return key;
}

std::array<std::uint8_t, 32> Security::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw Error("no random bytes available");
    return bytes;
}

}  // namespace Kembra
