#pragma once
// Gathers the extreme points and the box centre of a set of points, through which forms report their extent.

#include "foundation/VECTOR3.h"

class BoundsAccumulator {
public:
    BoundsAccumulator();

    // Forgets the points; the centre keeps its value until the next point.
    void Reset();
    void AddPoint(const VECTOR3& p);

    bool IsEmpty() const { return empty; }
    VECTOR3 GetCenter() const { return center; }
    VECTOR3 GetMinXPoint() const { return minXPoint; }
    VECTOR3 GetMaxXPoint() const { return maxXPoint; }
    VECTOR3 GetMaxYPoint() const { return maxYPoint; }
    VECTOR3 GetMinYPoint() const { return minYPoint; }
    float GetWidth() const { return maxXPoint.x - minXPoint.x; }
    float GetHeight() const { return maxYPoint.y - minYPoint.y; }

private:
    bool empty = true;
    VECTOR3 minXPoint;
    VECTOR3 maxXPoint;
    VECTOR3 maxYPoint;
    VECTOR3 minYPoint;
    VECTOR3 center;
};
