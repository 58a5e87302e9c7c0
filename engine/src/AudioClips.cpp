/*
 * Turns a clip name into a shared clip: the cache answers first, otherwise the name is checked,
 * the WAV file in the folder is read and the result is kept. A failure logs a warning and returns
 * null without being cached, so the next call looks on disk again.
 */
#include "engine/AudioClips.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WavFile.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    if (!Resources::IsSafePath(name)) {
        Log::Warning("Audio: refused clip name '" + std::string(name) + "'");
        return nullptr;
    }
    const std::filesystem::path file = folder_ / (std::string(name) + ".wav");
    // With an error code passed in, a failed file query counts as "not a file" instead of
    // throwing.
    std::error_code ec;
    // No folder, no clips: never files relative to wherever the process happens to run.
    if (folder_.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("Audio: no clip '" + std::string(name) + "' in " + folder_.string());
        return nullptr;
    }
    std::string error;
    auto data = WavFile::Read(file, &error);
    if (!data) {
        Log::Warning("Audio: clip '" + std::string(name) + "' not loaded: " + error);
        return nullptr;
    }
    auto clip =
        std::make_shared<AudioClip>(std::string(name), std::move(data->samples), data->channels, data->sampleRate);
    cache_.emplace(std::string(name), clip);
    return clip;
}

// The cache is keyed by bare name, which may mean another file in the new folder, so it is
// emptied; clips already handed out live on with their holders.
void AudioClips::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    cache_.clear();
}

}  // namespace engine
