// Fuzz harness of the operators' ad-mediation.json: every input is read as the settings file of the
// ad-mediation stand-in. Property: a file that is there always gives settings (the defaults at worst).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/AdMediationSettings.h"
#include "engine/Log.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = FuzzFolder::Of("ad-mediation") / backends::AdMediationSettings::FileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto settings = backends::AdMediationSettings::Read(file);
    if (!settings) __builtin_trap();  // the file is there: settings, defaults at worst
    return 0;
}
