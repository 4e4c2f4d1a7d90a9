#include "app/FixedViewpoints.h"

#include "foundation/Codes.h"

namespace crv::viewpoints {

const std::array<FixedViewpoint, kFixedCount>& Fixed()
{
    static const VECTOR3 centre(0.0f, 0.0f, 0.0f);
    static const std::array<FixedViewpoint, kFixedCount> table = { {
        { "Overhead (F5)", VECTOR3(0.0f, -0.1f, 21.0f), centre, code::VIEW_2D },
        { "High Press Box (F6)", VECTOR3(0.0f, -21.49f, 21.62f), centre, code::VIEW_3D },
        { "Low Press Box (F7)", VECTOR3(0.0f, -15.71f, 14.14f), centre, code::VIEW_3D },
        { "Backfield", VECTOR3(17.8f, 18.08f, 9.65f), VECTOR3(2.67f, -1.99f, 0.0f), code::VIEW_3D },
        { "Medium Right", VECTOR3(12.42f, -16.1f, 7.37f), VECTOR3(5.29f, -3.52f, 0.0f), code::VIEW_3D },
        { "Medium Left", VECTOR3(-12.42f, -16.1f, 7.37f), VECTOR3(-5.29f, -3.52f, 0.0f), code::VIEW_3D },
    } };
    return table;
}

} // namespace crv::viewpoints
