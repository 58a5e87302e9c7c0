#pragma once
// The pixel pieces as a designer sets them up: the cube drawn in each slot of the hero's column, the
// loose piece that flies to his stack and lies in the level once dropped, the small piece that a spent
// cube sends to a bridge or weapon pad, and the piece that shows a pixel picked up from the level flying
// to his back.
class PixelTemplates {
public:
    /// Template names, as PixelController's pixelPrefab, pixelItemPrefab, pixelPiecePrefab and
    /// pickedPiecePrefab take them.
    static constexpr const char* Cube = "Pixel";
    static constexpr const char* LoosePiece = "PixelItem";
    static constexpr const char* SpentPiece = "PixelPiece";
    static constexpr const char* PickedPiece = "PickedPixel";

    /// Registers the four templates with the running engine (again after each new engine).
    static void Register();
};
