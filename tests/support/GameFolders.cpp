/*
 * Fills an engine's resource and sound folders from two paths fixed when the tests are compiled.
 */
#include "tests/support/GameFolders.h"

namespace testsupport {

std::filesystem::path GameFolders::Resources() { return PIXELHAUL_RESOURCE_FOLDER; }

std::filesystem::path GameFolders::Sounds() { return PIXELHAUL_SOUND_FOLDER; }

void GameFolders::AddTo(engine::EngineOptions& options) {
    options.resourceFolder = Resources();
    options.soundFolder = Sounds();
}

}  // namespace testsupport
