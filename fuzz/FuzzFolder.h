#pragma once
// A scratch folder of one fuzz harness's process, for the files it hands to the code under test: in
// shared memory where there is some (millions of runs write there), removed when the process ends.
#include <filesystem>
#include <string_view>

class FuzzFolder {
public:
    /// The folder of harness `name` in this process, made on first use.
    static const std::filesystem::path& Of(std::string_view name);
};
