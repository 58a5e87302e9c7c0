#pragma once
// The data folder of one run: every file the run writes (save file, preferences, log, the stand-ins'
// records) goes there. Runs the player asks for keep the player's own folder, so progress carries over
// between runs; runs the player did not ask for (the bot, headless runs, screenshots, benchmarks, a
// level file played where it stands) get a fresh temporary folder, so they never touch that progress.
// --data-dir names the folder of any run.
#include <filesystem>
#include <string>

class DataFolder {
public:
    /// Whose progress a run without --data-dir plays with.
    enum class Owner {
        /// The player's: GameFacts::DefaultDataFolder() ($XDG_DATA_HOME/pixelhaul, else
        /// ~/.local/share/pixelhaul).
        Player,
        /// Nobody's: a fresh folder "pixelhaul-XXXXXX" in the temporary folder ($TMPDIR, else /tmp), kept
        /// after the run so that its log and save file can be read.
        Nobody,
    };

    /// `given` (--data-dir) empty: the folder that `owner` gives. Nothing is made yet.
    DataFolder(std::filesystem::path given, Owner owner);

    /// Makes the folder (and its parents). False, with one line saying which folder and why in `error`,
    /// when it cannot be made or is not a folder.
    bool Make(std::string& error);
    /// The folder; empty until Make succeeded.
    const std::filesystem::path& path() const { return path_; }
    /// Made fresh for this run, in the temporary folder: a run says where it is, or nobody finds it.
    bool fresh() const { return fresh_; }

private:
    bool MakeFresh(std::string& error);

    std::filesystem::path given_;
    Owner owner_;
    std::filesystem::path path_;
    bool fresh_ = false;
};
