#pragma once
// Where the game's content is: its resources (level files, materials) and the sound clips the build
// generates. Found from where the executable is, never from the source tree:
//
//   --resources DIR          the resource folder named on the command line;
//   <exe folder>/resources   next to the executable: the build folder (whose resources/ links to the
//                            tree's content/resources, so that edits to a level show without a build),
//                            or an unpacked copy of the game;
//   <exe folder>/<to share>  the installed share folder, <prefix>/share/pixelhaul/resources beside
//                            <prefix>/bin/pixelhaul (`cmake --install`).
//
// The sounds are the sounds/ folder beside the resource folder found, else the first of the places above
// that has one.
#include <filesystem>
#include <string>
#include <vector>

class ContentFolders {
public:
    /// The share folder relative to the executable's folder, as installed (a build setting).
    static std::filesystem::path ShareFromExecutable();
    /// The folder that holds the running executable; empty when it cannot be told.
    static std::filesystem::path ExecutableFolder();

    /// Looks in the places above, for an executable in `executableFolder`; `given` empty: no --resources.
    static ContentFolders Find(const std::filesystem::path& given, const std::filesystem::path& executableFolder);

    /// Whether a resource folder was found. False: one line for the player in `error`.
    bool found(std::string& error) const;

    /// The resource folder; empty when none was found.
    std::filesystem::path resources;
    /// The sound folder; empty when none was found (the game is silent).
    std::filesystem::path sounds;

private:
    /// A folder the game's resources could be in: it holds a Levels/ folder.
    static bool HoldsResources(const std::filesystem::path& folder);

    std::filesystem::path given_;
    /// Where resources were looked for, in order.
    std::vector<std::filesystem::path> searched_;
};
