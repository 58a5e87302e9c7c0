/*
 * Assembles a piece from a child object, a tag, a box shape and a trigger collider of the same
 * edge, so that what is touched matches what is drawn.
 */
#include "content/levels/LevelPixelTemplate.h"

#include "content/levels/LevelParts.h"

void LevelPixelTemplate::Build(const LevelPixel& pixel, const LevelBuild& build) {
    Piece(build.parent, pixel.id, pixel.position, pixel.color);
}

void LevelPixelTemplate::Piece(engine::Transform& parent, const std::string& id, engine::Vec3 position,
                               engine::Color color) {
    auto& piece = LevelParts::Child(parent, id, "Pixel", position);
    piece.SetTag("pixel");
    LevelParts::BoxShape(piece, engine::Vec3(PixelSize), color);
    LevelParts::Collider(piece, engine::Vec3(PixelSize), true);
}
