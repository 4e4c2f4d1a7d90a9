#include "foundation/VectorFunctions.h"

#include "foundation/DebugBuffer.h"
#include "foundation/MathMisc.h"

#include <cmath>

float VectorAngle(const VECTOR2& v)
{
    if (v.x == 0.0f)
        return v.y > 0.0f ? 90.0f : -90.0f;
    float a = static_cast<float>(crv::misc::RadiansToDegrees(std::atan(v.y / v.x)));
    if (v.x < 0.0f)
        a += v.y >= 0.0f ? 180.0f : -180.0f;
    return a;
}

VECTOR2 VectorRotate(const VECTOR2& v, double degrees)
{
    const double r = crv::misc::DegreesToRadians(degrees);
    const double c = std::cos(r);
    const double s = std::sin(r);
    return { static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c) };
}

float VectorLength(const VECTOR2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float VectorLength(const VECTOR3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float VectorLengthSquared(const VECTOR2& v)
{
    return v.x * v.x + v.y * v.y;
}

void VectorNormalize(VECTOR2& v)
{
    const float len = VectorLength(v);
    if (len == 0.0f) {
        v = { 1.0f, 0.0f };
        return;
    }
    v.x /= len;
    v.y /= len;
}

void DebugPrintVector3(const wxString& name, const VECTOR3& v)
{
    GetDebugBuffer() << name << wxString::Format(" %f %f %f\n", v.x, v.y, v.z);
}
