#pragma once
// The rotate path tool's geometry apart from the tool: the common centre of a rotation and where an arc ends.

#include "foundation/VECTOR3.h"

#include <vector>

namespace crv::misc {

// The centre of the box around the points (not their mean); the origin for none.
VECTOR3 RotationCentre(const std::vector<VECTOR3>& points);
// The end of the arc from start about centre through degrees (counter-clockwise for positive angles), as the
// rotation path samples it.
VECTOR3 ArcEnd(const VECTOR3& start, const VECTOR3& centre, float degrees);
// The angle as the panel's spin shows it: cut to a whole number towards zero.
int ShownAngle(double degrees);

} // namespace crv::misc
