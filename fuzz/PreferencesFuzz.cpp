// Fuzz harness of the preference store's file and of the player-data record kept in it. Every input is
// loaded as prefs.json (a damaged one is moved aside) and read as a player-data record. Properties: what
// the store writes, it loads again and writes the same; a record that reads is written and read back
// equal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/AtomicFile.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "fuzz/FuzzFolder.h"
#include "services/PlayerData.h"

namespace {

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "preferences fuzz: property broken: %s\n", what);
    std::abort();
}

void Store(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void FuzzStore(std::string_view bytes) {
    const std::filesystem::path file = FuzzFolder::Of("preferences") / "prefs.json";
    std::filesystem::path backup = file;
    backup += ".bad";
    std::error_code ec;
    std::filesystem::remove(backup, ec);
    Store(file, bytes);
    std::string written;
    {
        engine::Preferences store(file);
        // A damaged file went aside and the store is empty; either way it writes what it holds.
        Check(store.Flush(), "the store writes its file");
        written = engine::AtomicFile::Read(file).value_or("");
    }
    std::filesystem::remove(backup, ec);
    {
        engine::Preferences again(file);
        Check(!std::filesystem::exists(backup), "what the store wrote loads undamaged");
        Check(again.Flush(), "the store writes its file again");
    }
    Check(engine::AtomicFile::Read(file).value_or("") == written, "a loaded file writes the same bytes");
}

void FuzzPlayerData(std::string_view text) {
    const auto record = engine::JsonRecord::Parse<Data::PlayerData>(text);
    if (!record) return;
    const auto again = engine::JsonRecord::Parse<Data::PlayerData>(engine::JsonRecord::Write(*record));
    Check(again && *again == *record, "a player-data record reads back equal");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files are the common case here; their warnings would drown the fuzzer's own output.
    engine::Log::SetPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzStore(bytes);
    FuzzPlayerData(bytes);
    return 0;
}
