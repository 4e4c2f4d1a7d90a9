#pragma once
// The colour performer labels are drawn in: the user's label colour where it stands out from the floor, else a
// colour that does, so that labels stay readable on grass and on paper alike.

#include "foundation/VECTOR4.h"

namespace crv {

// Relative luminance of a colour (its alpha left out), 0 for black to 1 for white.
float Luminance(const VECTOR4& colour);

// The user's colour when its contrast with the floor is enough to read text by, else white on a dark floor and
// near black on a light one; the alpha is the user's.
VECTOR4 LabelColourOn(const VECTOR4& wanted, float floorLuminance);

// The luminance of the floor of a canvas texture type (grass is dark, paper is light).
float FloorLuminance(int canvasTextureType);

} // namespace crv
