#pragma once
// One primitive as the renderer draws it: the unit mesh of its shape placed by `model`, in one colour.
// Laid out for the GPU's instance buffer (four columns, colour, parameters).
#include <glm/mat4x4.hpp>

#include "engine/Math.h"

namespace engine {

struct RenderInstance {
    /// World placement of the unit mesh, the primitive's size included.
    glm::mat4 model{1.f};
    /// Linear RGBA: the primitive's colour times its material's.
    Color color{1.f};
    /// x: how much of a capsule's height its round ends take (diameter / height, at most 1; 1 for the
    /// other shapes); y: strength of the face outline (boxes 1, others 0); z: side of the squares of the
    /// checked pattern on upward faces (wu; 0: plain); w: how much darker its dark squares are (0..1).
    Vec4 params{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
