#include "content/levels/LevelPixel.h"

#include "content/levels/LevelRecordReader.h"

void LevelPixel::Check(LevelRecordReader& check) {
    if (check.Read("position")) check.Place(position, "position", LevelChecks::Over::GroundOrDeck);
}
