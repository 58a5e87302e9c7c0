#include "game/pixels/PixelItem.h"

void PixelItem::ActivePixel(engine::Vec3, std::int32_t) {}
void PixelItem::Release(engine::Vec3) {}
void PixelItem::Update() {}
