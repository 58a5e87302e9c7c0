#include "cli/GameFacts.h"

#include "engine/Application.h"

std::filesystem::path GameFacts::ResourceFolder() { return PIXELHAUL_RESOURCE_FOLDER; }

std::filesystem::path GameFacts::SoundFolder() { return PIXELHAUL_SOUND_FOLDER; }

std::filesystem::path GameFacts::DefaultDataFolder() { return engine::Application::DataFolderFor(ApplicationName); }
