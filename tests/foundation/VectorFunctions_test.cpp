#include "foundation/VectorFunctions.h"

#include <gtest/gtest.h>

TEST(VectorFunctions, AngleCoversAllQuadrants)
{
    struct Case {
        VECTOR2 v;
        float degrees;
    } cases[] = {
        { { 1, 0 }, 0 }, { { 0, 1 }, 90 }, { { 0, -1 }, -90 }, { { 0, 0 }, -90 },
        { { -1, 0 }, 180 }, { { -1, -1 }, -135 }, { { -1, 1 }, 135 }, { { 1, -1 }, -45 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VectorAngle(c.v), c.degrees, 1e-4) << c.v.x << "," << c.v.y;
}

TEST(VectorFunctions, RotateIsCounterClockwise)
{
    const VECTOR2 r = VectorRotate({ 1, 0 }, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(VectorFunctions, LengthsAndNormalize)
{
    EXPECT_FLOAT_EQ(VectorLength(VECTOR2(3, 4)), 5);
    EXPECT_FLOAT_EQ(VectorLength(VECTOR3(2, 3, 6)), 7);
    EXPECT_FLOAT_EQ(VectorLengthSquared({ 3, 4 }), 25);
    VECTOR2 zero;
    VectorNormalize(zero);
    EXPECT_EQ(zero, VECTOR2(1, 0));
    VECTOR2 v(0, -2);
    VectorNormalize(v);
    EXPECT_EQ(v, VECTOR2(0, -1));
}
