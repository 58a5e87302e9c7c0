/*
 * Passes on the deck with word of whether `van` read well, but the crossing only when both boxes
 * did.
 */
#include "content/levels/LevelBridge.h"

#include "content/levels/LevelRecordReader.h"

void LevelBridge::Check(LevelRecordReader& check) {
    check.Deck(van, check.Fine({"van"}), IsActive);
    if (check.Fine({"block", "van"})) check.Bridge(block, van, IsActive, contact);
}
