/*
 * Keeps a status for each field as a record is read and answers the record's Check from that list.
 * Note adds the entries while Fields runs, so Given, Read and Fine can be asked only about fields
 * already visited. Ids and placements go on to the level-wide checks, with each key turned into
 * its full path.
 */
#include "content/levels/LevelRecordReader.h"

#include <algorithm>
#include <cassert>

LevelRecordReader::LevelRecordReader(LevelFieldReader& fields, LevelChecks& level) : fields_(fields), level_(level) {}

// The result replaces the field's read flag, so an empty id is noted as a problem although its
// text was read.
bool LevelRecordReader::KeepId(const LevelField& field, const std::string& id) {
    if (id.empty()) {
        Problem(field.key, "must not be empty; leave it out for none");
        return false;
    }
    level_.Id(id, PathOf(field.key));
    return true;
}

void LevelRecordReader::Note(const LevelField& field, bool given, bool read) {
    // A missing field is fine only when optional; a missing required one fails Fine and AllFine.
    const bool fine = read || (!given && field.need == LevelField::Need::Optional);
    statuses_.push_back({field.key, given, fine});
}

const LevelRecordReader::Status* LevelRecordReader::Find(std::string_view key) const {
    auto found = std::find_if(statuses_.begin(), statuses_.end(), [&](const Status& s) { return s.key == key; });
    // A record's Check asks only about fields its Fields listed before it.
    assert(found != statuses_.end());
    // Where asserts are compiled out, an unlisted key gives null, which the callers answer with
    // false.
    return found == statuses_.end() ? nullptr : &*found;
}

bool LevelRecordReader::Given(std::string_view key) const {
    const Status* status = Find(key);
    return status && status->given;
}

bool LevelRecordReader::Read(std::string_view key) const {
    const Status* status = Find(key);
    return status && status->given && status->fine;
}

// Unlike Read, this does not ask whether a key was given, so an optional field left out passes.
bool LevelRecordReader::Fine(std::initializer_list<std::string_view> keys) const {
    return std::all_of(keys.begin(), keys.end(), [&](std::string_view key) {
        const Status* status = Find(key);
        return status && status->fine;
    });
}

// True for a record without fields too; ReadNested returns this as the outcome of the whole nested
// field.
bool LevelRecordReader::AllFine() const {
    return std::all_of(statuses_.begin(), statuses_.end(), [](const Status& s) { return s.fine; });
}

void LevelRecordReader::Place(engine::Vec3 point, std::string_view key, LevelChecks::Over over, std::string which) {
    level_.Place({point, over, PathOf(key), std::move(which)});
}

void LevelRecordReader::PlaceAt(engine::Vec3 point, float rest, std::string_view key, LevelChecks::Over over,
                                std::string which) {
    level_.Place({point, over, PathOf(key), std::move(which), rest});
}
