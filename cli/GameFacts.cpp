/*
 * Joins build settings, the engine's folder rule and one environment variable into facts.
 */
#include "cli/GameFacts.h"

#include <cstdlib>

#include "engine/Application.h"

std::string GameFacts::VersionLine() {
    return std::string(ApplicationName) + " " + PIXELHAUL_VERSION + " (commit " + PIXELHAUL_COMMIT + ")";
}

std::filesystem::path GameFacts::DefaultDataFolder() { return engine::Application::DataFolderFor(ApplicationName); }

std::filesystem::path GameFacts::FontFile() {
    const char* file = std::getenv("PIXELHAUL_FONT");
    // getenv gives null for an unset variable; an empty one counts as unset.
    return file && *file ? std::filesystem::path(file) : std::filesystem::path();
}
