#pragma once
// Encryption of the save file with a pass phrase. The text is stored as Base64 of
// salt (32 bytes) || IV (32 bytes) || Rijndael-256 CBC cipher text (PKCS#7 padded); the key comes from
// the pass phrase and the salt by PBKDF2-HMAC-SHA1. Every save draws a fresh salt and IV.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kembra {

class Security {
public:
    /// Size in bits of the key, the cipher block, the salt and the IV alike.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    /// Any failure to encrypt or decrypt: bad Base64, truncated or damaged data, a wrong pass phrase,
    /// or the system's random source failing.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    Security() = delete;

    /// The Base64 save text for `plainText`, with a random salt and IV.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    /// The plain text bytes back from Encrypt's output. Throws Error on anything that does not decrypt.
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
    /// Encrypt with a given salt and IV, so that tools and tests can reproduce a file exactly.
    static std::string EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                   std::span<const std::uint8_t, 32> salt, std::span<const std::uint8_t, 32> iv);
    /// The cipher key for `passPhrase` (its UTF-8 bytes) and `salt`.
    static std::array<std::uint8_t, 32> DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t, 32> salt);

private:
    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();
};

}  // namespace Kembra
