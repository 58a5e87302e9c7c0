#include "content/levels/LevelBridge.h"

#include "content/levels/LevelRecordReader.h"

void LevelBridge::Check(LevelRecordReader& check) { check.Deck(van, check.Fine({"van"}), IsActive); }
