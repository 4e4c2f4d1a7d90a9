#pragma once
// The fixed camera viewpoints: one table for the camera tool, the render tool and the main frame's preset keys,
// so that the same caption always means the same place.

#include "foundation/VECTOR3.h"

#include <array>

struct FixedViewpoint {
    // The camera tool's caption, untranslated.
    const char* caption;
    VECTOR3 eye;
    VECTOR3 focus;
    // The view the points are meant for: 702 2D or 701 3D.
    int viewMode;
};

namespace crv::viewpoints {

enum { OVERHEAD = 0, HIGH_PRESS_BOX = 1, LOW_PRESS_BOX = 2, BACKFIELD = 3, MEDIUM_RIGHT = 4, MEDIUM_LEFT = 5 };
constexpr int kFixedCount = 6;

// In field units (10 ft), origin at the field centre, z up.
const std::array<FixedViewpoint, kFixedCount>& Fixed();

} // namespace crv::viewpoints
