#pragma once
// Free functions on the vector types.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <wx/string.h>

// Direction of v in degrees, from -180 to 180.
float VectorAngle(const VECTOR2& v);
// Counter-clockwise turn about the origin by the angle in degrees (x right, y up).
VECTOR2 VectorRotate(const VECTOR2& v, double degrees);
float VectorLength(const VECTOR2& v);
float VectorLength(const VECTOR3& v);
float VectorLengthSquared(const VECTOR2& v);
// Scales v in place to length 1; the zero vector becomes (1, 0).
void VectorNormalize(VECTOR2& v);
// Appends the name and the three coordinates to the debug text buffer.
void DebugPrintVector3(const wxString& name, const VECTOR3& v);
