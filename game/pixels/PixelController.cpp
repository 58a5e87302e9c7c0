#include "game/pixels/PixelController.h"

void PixelController::Start() {}
void PixelController::OnTriggerEnter(engine::Collider&) {}
void PixelController::RedrawPixel(engine::Transform&) {}
void PixelController::RestartPixel() {}
void PixelController::ReleaseStackPixel() {}
