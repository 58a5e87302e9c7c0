/*
 * Settles which folder a run writes to and creates it. Make either takes the given or the player's
 * folder, or hands over to MakeFresh for a temporary one; path_ is set on success alone, so a
 * failed Make leaves it empty.
 */
#include "cli/DataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "cli/GameFacts.h"

DataFolder::DataFolder(std::filesystem::path given, Owner owner) : given_(std::move(given)), owner_(owner) {}

bool DataFolder::Make(std::string& error) {
    if (given_.empty() && owner_ == Owner::Nobody) return MakeFresh(error);
    const std::filesystem::path folder = given_.empty() ? GameFacts::DefaultDataFolder() : given_;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && !std::filesystem::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        error = "cannot make the data folder " + folder.string() + " (" + ec.message() + "); name another with " +
                (given_.empty() ? "XDG_DATA_HOME or " : "") + "--data-dir DIR";
        return false;
    }
    path_ = folder;
    return true;
}

bool DataFolder::MakeFresh(std::string& error) {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    // mkdtemp overwrites the six X characters in this buffer with the name it made, so the string
    // must be writable and afterwards is the path.
    std::string pattern = (temporary / (std::string(GameFacts::ApplicationName) + "-XXXXXX")).string();
    // Testing ec first keeps mkdtemp from running on a pattern without its temporary folder.
    if (ec || !::mkdtemp(pattern.data())) {
        error = "cannot make a data folder for this run in " + temporary.string() + " (" +
                (ec ? ec.message() : std::string(std::strerror(errno))) + "); name one with --data-dir DIR";
        return false;
    }
    path_ = pattern;
    fresh_ = true;
    return true;
}
