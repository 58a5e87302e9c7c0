#pragma once
// The sound clips of a folder, by name: "fire" is the file "fire.wav" there. Each clip is read once and
// then shared; a missing or unreadable clip gives none and one log line on every ask (it is not
// remembered, so a file added later is found).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"

namespace engine {

class AudioClips {
public:
    /// `folder` empty: no clips at all.
    explicit AudioClips(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The clip of that name, or nullptr. Names are relative to the folder and never leave it.
    std::shared_ptr<AudioClip> Load(std::string_view name);
    /// Whether the clip was read already.
    bool IsLoaded(std::string_view name) const { return cache_.find(name) != cache_.end(); }

    const std::filesystem::path& folder() const { return folder_; }
    /// Reads from another folder from now on; forgets the clips read so far.
    void SetFolder(std::filesystem::path folder);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;
};

}  // namespace engine
