/*
 * Finds the resource and sound folders by trying a short list of places in order. Find fills a
 * ContentFolders with the results and with the places it tried; found then reports success, or
 * builds the player's error line from that record. The lookups take an error code, so an
 * unreadable place counts as absent instead of throwing.
 */
#include "cli/ContentFolders.h"

#include <system_error>

std::filesystem::path ContentFolders::ShareFromExecutable() { return PIXELHAUL_SHARE_FROM_BIN; }

std::filesystem::path ContentFolders::ExecutableFolder() {
    std::error_code ec;
    // On Linux this link points to the running program. If it cannot be read the result is empty,
    // and Find leaves out the places that depend on it.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : executable.parent_path();
}

bool ContentFolders::HoldsResources(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "Levels", ec);
}

ContentFolders ContentFolders::Find(const std::filesystem::path& given, const std::filesystem::path& executableFolder) {
    ContentFolders found;
    // "res/" and "res" are one folder; its parent is where its sounds would be.
    found.given_ = given.has_filename() ? given : given.parent_path();
    std::vector<std::filesystem::path> places;
    if (!executableFolder.empty()) {
        places.push_back(executableFolder);
        places.push_back((executableFolder / ShareFromExecutable()).lexically_normal());
    }
    if (!found.given_.empty()) {
        std::error_code ec;
        // A folder named by the player needs no Levels/ inside, unlike the places searched below.
        if (std::filesystem::is_directory(found.given_, ec)) found.resources = found.given_;
        found.searched_.push_back(found.given_);
    }
    for (const std::filesystem::path& place : places) {
        // A named folder that does not exist ends the search too, so a mistyped --resources gives
        // an error and not some other folder's content.
        if (!found.given_.empty() || !found.resources.empty()) break;
        found.searched_.push_back(place / "resources");
        if (HoldsResources(place / "resources")) found.resources = place / "resources";
    }
    // The sounds beside the resources first: an installed or unpacked game keeps them together.
    if (!found.resources.empty()) places.insert(places.begin(), found.resources.parent_path());
    for (const std::filesystem::path& place : places) {
        std::error_code ec;
        if (!std::filesystem::is_directory(place / "sounds", ec)) continue;
        found.sounds = place / "sounds";
        break;
    }
    return found;
}

bool ContentFolders::found(std::string& error) const {
    if (!resources.empty()) return true;
    if (!given_.empty()) {
        error = "--resources " + given_.string() + " is not a folder";
        return false;
    }
    error = "cannot find the game's resources (looked in";
    for (std::size_t i = 0; i < searched_.size(); ++i) error += (i ? ", " : " ") + searched_[i].string();
    error += "); name the folder with --resources DIR";
    return false;
}
