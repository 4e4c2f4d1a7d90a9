#include "forms/BoundsAccumulator.h"

BoundsAccumulator::BoundsAccumulator()
{
    Reset();
}

void BoundsAccumulator::Reset()
{
    empty = true;
    minXPoint = maxXPoint = maxYPoint = minYPoint = VECTOR3();
}

void BoundsAccumulator::AddPoint(const VECTOR3& p)
{
    if (empty) {
        empty = false;
        minXPoint = maxXPoint = maxYPoint = minYPoint = p;
    } else {
        if (minXPoint.x > p.x)
            minXPoint = p;
        else if (p.x > maxXPoint.x)
            maxXPoint = p;
        if (p.y > maxYPoint.y)
            maxYPoint = p;
        // On equal least y the point further left wins, so the lowest point is unique.
        if (p.y < minYPoint.y || (p.y == minYPoint.y && p.x < minYPoint.x))
            minYPoint = p;
    }
    center.x = (minXPoint.x + maxXPoint.x) / 2.0f;
    center.y = (maxYPoint.y + minYPoint.y) / 2.0f;
    center.z = 0.0f;
}
