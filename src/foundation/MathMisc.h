#pragma once
// Small numeric helpers shared by every subsystem.

namespace crv::misc {

inline double DegreesToRadians(double x) { return x * 0.01745329251; }
inline double RadiansToDegrees(double radians) { return radians * 57.2957795131; }
// Larger value to out1, smaller to out2 (b goes to out1 when a is not greater).
inline void MaxMin(float a, float b, float& out1, float& out2)
{
    if (a > b) {
        out1 = a;
        out2 = b;
    } else {
        out1 = b;
        out2 = a;
    }
}

} // namespace crv::misc
