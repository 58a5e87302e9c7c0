#pragma once
// `pixelhaul save show` and `pixelhaul save write`: read the encrypted save file as its JSON text, and
// write a JSON profile record as the save file, for support and for testing by hand. Showing never
// changes the file.
#include <filesystem>
#include <iosfwd>

class SaveCommand {
public:
    /// `folder` empty: the game's default data folder (GameFacts).
    explicit SaveCommand(std::filesystem::path folder);
    /// Prints the decrypted profile JSON; exit code 0, or 2 with one line on `err`.
    int Show(std::ostream& out, std::ostream& err) const;
    /// Reads a profile record from `in` and writes it as the save file; exit code 0, 2 for input that
    /// is not a profile record or a data folder that cannot be made, 1 when the file cannot be written.
    int Write(std::istream& in, std::ostream& out, std::ostream& err) const;

private:
    std::filesystem::path File() const;
    std::filesystem::path folder_;
};
