#pragma once
// The shipped level files that have problems. A broken draft in the levels folder does not keep the
// game from starting: each broken file is named once in a warning, the other levels play, and a run
// stops with a clear line only when the campaign reaches a level that plays a broken file. A gap in
// the numbering counts as a broken file where the missing one would be: a level with nothing to play
// is never started empty. Files in the folder that are not level names are named in a warning each.
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class BrokenLevels {
public:
    /// Checks every Level*.json of the resource folder's Levels/ (as `levels check` does) and names
    /// each broken one in one warning line on `err`.
    static BrokenLevels Find(const std::filesystem::path& resourceFolder, std::ostream& err);

    /// The broken file that level `level` plays, or an empty name when it plays a sound one.
    std::string FileOf(int level) const;
    /// Why level `level`'s file is not played, to follow its name: "which has problems", or "which is
    /// missing ..."; empty when it is played.
    std::string Reason(int level) const;
    /// The first level of the campaign that plays a broken file; 0 when every level plays a sound one.
    int FirstBroken() const;
    /// Level `level` plays a file given on the command line, whatever the shipped one holds.
    void Replace(int level) { replaced_ = level; }

private:
    /// Broken files by the level number their names give.
    std::map<int, std::string> broken_;
    /// Shipped files whose names give a level number.
    int count_ = 0;
    /// Level numbers below the highest that have no file.
    std::vector<int> missing_;
    int replaced_ = 0;
};
