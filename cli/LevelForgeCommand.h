#pragma once
// `pixelhaul levels generate --from N --count K [--seed S] [--out DIR]` writes proven generated levels
// as files, one line each with its variant, length and the bot's time; `pixelhaul levels prove
// FILE...` lets the bot play any level files headless (BotProof) and prints a result line for each.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

class LevelForgeCommand {
public:
    /// The game's resource and sound folders (ContentFolders).
    LevelForgeCommand(std::filesystem::path resourceFolder, std::filesystem::path soundFolder);

    /// Exit code 0 when every level was made and proven; 1 when a number found no variant that passed; 2
    /// when the folder cannot be written.
    int Generate(int from, int count, int seed, const std::filesystem::path& folder, std::ostream& out,
                 std::ostream& err) const;
    /// Exit code 0 when the bot completed every file, 1 when it did not complete one, 2 when a file has
    /// problems (its problem lines, then `result: stopped level=N frames=0 broken=FILE`).
    int Prove(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) const;

    /// The level number a file plays as: the one its name gives ("Level14.json"), else 1.
    static int NumberOf(const std::filesystem::path& file);

private:
    std::filesystem::path resourceFolder_;
    std::filesystem::path soundFolder_;
};
