/*
 * Compares two levels' elements through the typed functions stored with each list.
 */
#include "content/levels/LevelElements.h"

bool LevelElements::Covered(const LevelElements& a, const LevelElements& b) {
    for (const auto& [type, list] : a.lists_) {
        auto other = b.lists_.find(type);
        const bool same =
            other == b.lists_.end() ? list.empty(list.records) : list.equal(list.records, other->second.records);
        if (!same) return false;
    }
    return true;
}

bool LevelElements::operator==(const LevelElements& other) const {
    // Covered looks only at its first argument's lists, so both directions are needed.
    return Covered(*this, other) && Covered(other, *this);
}
