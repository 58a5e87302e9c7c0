#pragma once
// The Rijndael block cipher with a 256-bit block and a 256-bit key (14 rounds), and CBC mode with PKCS#7
// padding over 32-byte blocks. This is the cipher the save file has always used; AES (128-bit blocks)
// would not read existing saves. The key schedule is expanded once per key; blocks cost no allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Kembra {

class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);

    /// Enciphers one block of BlockSize bytes; `in` and `out` may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    /// Deciphers one block of BlockSize bytes; `in` and `out` may be the same buffer.
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    /// CBC encryption after PKCS#7 padding: always adds 1..32 bytes, so the result is
    /// BlockSize * (plain.size() / BlockSize + 1) bytes long.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> plain,
                                         std::span<const std::uint8_t, BlockSize> iv) const;
    /// CBC decryption and removal of the padding. Nothing when the length is not a positive multiple of
    /// BlockSize or the padding is not valid (which is what a wrong key or damaged data usually gives).
    std::optional<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> cipher,
                                                        std::span<const std::uint8_t, BlockSize> iv) const;

private:
    static constexpr int Rounds = 14;
    /// Columns of 4 bytes in the state and in each round key.
    static constexpr std::size_t Columns = BlockSize / 4;
    using RoundKeys = std::array<std::uint32_t, Columns*(Rounds + 1)>;

    /// Round keys in the order encryption uses them, one column per word (row 0 in the low byte).
    RoundKeys encryptKeys_{};
    /// Round keys for the equivalent inverse cipher: reversed, and run through InvMixColumns except
    /// the first and last, so that decryption has the same table-driven shape as encryption.
    RoundKeys decryptKeys_{};
};

}  // namespace Kembra
