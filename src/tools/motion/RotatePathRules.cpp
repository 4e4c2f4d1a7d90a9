#include "tools/motion/RotatePathRules.h"

#include "forms/BoundsAccumulator.h"
#include "motion/MORotate.h"

namespace crv::misc {

VECTOR3 RotationCentre(const std::vector<VECTOR3>& points)
{
    if (points.empty())
        return VECTOR3();
    BoundsAccumulator bounds;
    for (const VECTOR3& p : points)
        bounds.AddPoint(p);
    return bounds.GetCenter();
}

VECTOR3 ArcEnd(const VECTOR3& start, const VECTOR3& centre, float degrees)
{
    MORotate arc;
    arc.SetAngle(degrees);
    const VECTOR3 c(centre.x, centre.y, 0.0f);
    arc.SetCenters(c, c);
    arc.SetStartPoint(start);
    VECTOR3 end;
    arc.GetPointAt(end, 1.0f);
    return end;
}

int ShownAngle(double degrees)
{
    return static_cast<int>(degrees);
}

} // namespace crv::misc
