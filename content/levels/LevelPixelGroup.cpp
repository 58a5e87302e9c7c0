#include "content/levels/LevelPixelGroup.h"

std::vector<engine::Vec3> LevelPixelGroup::PiecePositions() const {
    std::vector<engine::Vec3> pieces;
    if (columns <= 0 || rows <= 0) return pieces;
    pieces.reserve(static_cast<std::size_t>(Count()));
    const float firstX = -0.5f * static_cast<float>(columns - 1) * spacing;
    const float firstZ = -0.5f * static_cast<float>(rows - 1) * spacing;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            pieces.push_back(position + engine::Vec3{firstX + static_cast<float>(column) * spacing, 0.f,
                                                     firstZ + static_cast<float>(row) * spacing});
    return pieces;
}
