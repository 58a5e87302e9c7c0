#pragma once
// The limits of the save file, stated once. The profile record the game keeps is a few hundred bytes;
// the limit lies far above it and keeps a hostile or runaway record (a 50 MB first-open text) from
// making a save file that costs seconds and hundreds of megabytes at every start. A record past it is
// not written (the write fails with a reason naming the limit), and a file past it is not read.
#include <cstddef>

struct SaveFileLimits {
    /// The longest JSON text of a profile record. [Units: bytes]
    static constexpr std::size_t MostRecordBytes = 64 * 1024;
    /// The largest save file: the Base64 text of salt, IV and the cipher text of the longest record
    /// (padded to one more 32-byte block). [Units: bytes]
    static constexpr std::size_t MostFileBytes = (64 + MostRecordBytes + 32 + 2) / 3 * 4;
};
