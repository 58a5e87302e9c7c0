#pragma once
// The pixel pieces as a designer sets them up: the cube drawn in each slot of the hero's column, the
// loose piece that flies to his stack and lies in the level once dropped, and the small piece that a
// spent cube sends to a bridge or weapon pad.
class PixelTemplates {
public:
    /// Template names, as PixelController's pixelPrefab, pixelItemPrefab and pixelPiecePrefab take them.
    static constexpr const char* Cube = "Pixel";
    static constexpr const char* LoosePiece = "PixelItem";
    static constexpr const char* SpentPiece = "PixelPiece";

    /// Registers the three templates with the running engine (again after each new engine).
    static void Register();
};
