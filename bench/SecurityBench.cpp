// Cost of the save-file encryption: raw CBC throughput of the cipher, and a whole save of a typical
// profile, which the key derivation dominates.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "services/Rijndael256.h"
#include "services/Security.h"

namespace {

using Kembra::Rijndael256;
using Kembra::Security;

constexpr std::size_t kMegabyte = 1 << 20;
constexpr const char* kPassPhrase = "Vero5072";
constexpr const char* kProfile =
    R"({"nCoins":120,"level":5,"playCount":9,"nTablets":1,"firstTime":"03/14/2026 09:26:53",)"
    R"("skins":["Humanoid","Boy","Girl"],"currentSkin":1})";

// Fixed, readable bytes for keys, initialisation vectors and salts, so that each run does the same
// work: 0x10 gives 0x10 to 0x2f. The starts used here stay well below the wrap at 0xff.
std::array<std::uint8_t, 32> Counting(std::uint8_t first) {
    std::array<std::uint8_t, 32> bytes;
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

void BM_Rijndael256CbcEncrypt(benchmark::State& state) {
    // Made once outside the loop, so constructing the cipher from its key is not part of the
    // throughput.
    Rijndael256 cipher(Counting(0x10));
    std::vector<std::uint8_t> plain(kMegabyte, 0x5a);
    for (auto _ : state) {
        // The returned buffer is new in each pass, so its allocation counts towards the time.
        std::vector<std::uint8_t> sealed = cipher.EncryptCbc(plain, Counting(0x60));
        benchmark::DoNotOptimize(sealed.data());
    }
    // Counts plain bytes, one megabyte a pass, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_Rijndael256CbcEncrypt);

void BM_Rijndael256CbcDecrypt(benchmark::State& state) {
    Rijndael256 cipher(Counting(0x10));
    // Sealed once, untimed. The key and vector must be the same as in the loop, since the loop
    // dereferences the decrypted result without testing it.
    std::vector<std::uint8_t> sealed = cipher.EncryptCbc(std::vector<std::uint8_t>(kMegabyte, 0x5a), Counting(0x60));
    for (auto _ : state) {
        auto plain = cipher.DecryptCbc(sealed, Counting(0x60));
        benchmark::DoNotOptimize(plain->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMegabyte));
}
BENCHMARK(BM_Rijndael256CbcDecrypt);

// Times the complete call, key derivation included. Set against BM_SecurityDeriveKey, which uses
// the same pass phrase, it shows what is left for the cipher and the encoding.
void BM_SecurityEncryptProfile(benchmark::State& state) {
    for (auto _ : state) {
        std::string sealed = Security::Encrypt(kProfile, kPassPhrase);
        benchmark::DoNotOptimize(sealed.data());
    }
}
BENCHMARK(BM_SecurityEncryptProfile);

void BM_SecurityDeriveKey(benchmark::State& state) {
    // The salt stays the same throughout, so only the derivation is timed.
    const std::array<std::uint8_t, 32> salt = Counting(0x40);
    for (auto _ : state) {
        auto key = Security::DeriveKey(kPassPhrase, salt);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_SecurityDeriveKey);

}  // namespace
