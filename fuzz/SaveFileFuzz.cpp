// Fuzz harness of the save file. Every input is tried as a save file (Base64, decryption, the record's
// JSON) and as the decrypted JSON text itself. Property: a record that reads, and fits the limit, is
// written, encrypted, decrypted and read back equal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"
#include "services/Profile.h"
#include "services/SaveFile.h"
#include "services/SaveFileLimits.h"
#include "services/Security.h"

using Kembra::Profile;
using Kembra::SaveFile;
using Kembra::Security;

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "save-file fuzz: property broken: %s\n", what);
    std::abort();
}

void RoundTrip(const Profile::UserData& record) {
    const std::string json = SaveFile::ToJson(record);
    if (json.size() > SaveFileLimits::MostRecordBytes) return;
    // A fixed salt and IV: the key derivation is what costs, and its output does not depend on them.
    constexpr std::array<std::uint8_t, 32> salt{1, 2, 3};
    constexpr std::array<std::uint8_t, 32> iv{4, 5, 6};
    const std::string file = Security::EncryptWith(json, Profile::Passphase, salt, iv);
    Check(file.size() <= SaveFileLimits::MostFileBytes, "a record within the limit gives a file within it");
    const auto again = engine::JsonRecord::Parse<Profile::UserData>(Security::Decrypt(file, Profile::Passphase));
    Check(again.has_value(), "a written record reads back");
    Check(*again == record, "a written record reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size > SaveFileLimits::MostFileBytes) return 0;
    try {
        const std::string json = Security::Decrypt(text, Profile::Passphase);
        if (auto record = engine::JsonRecord::Parse<Profile::UserData>(json)) RoundTrip(*record);
    } catch (const Security::Error&) {
        // Not a save file: what the loader reports as damaged.
    }
    if (auto record = engine::JsonRecord::Parse<Profile::UserData>(text)) RoundTrip(*record);
    return 0;
}
