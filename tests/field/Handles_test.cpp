// What the field model gives the transform handles: the rotate radius by view, Ctrl snapping of the angle and grid
// snapping of dragged points.

#include "foundation/Codes.h"
#include "field/FieldTestSupport.h"
#include "forms/WidgetRotate.h"
#include "model/FieldPort.h"

#include <cmath>

namespace {

class HandlesTest : public fieldtest::CanvasTest {
protected:
    crv::ports::FieldPort& field = crv::ports::Field();
};

TEST_F(HandlesTest, RotateRadiusFollowsTheView)
{
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 0.75f); // no camera
    hooks.hasCamera = true;
    hooks.viewMode = 702;
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 0.04f * 65.0f * 0.75f);
    hooks.viewMode = 703;
    hooks.orthoZoom = 0.08f;
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 0.08f * 65.0f * 0.75f);
    hooks.viewMode = 701;
    hooks.zoom = 20.0f;
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 1.5f);
}

TEST_F(HandlesTest, HandlePlacementAndCtrlSnapping)
{
    WidgetRotate rotate(0.0);
    rotate.SetCenter(VECTOR2(2.0f, 1.0f));
    EXPECT_DOUBLE_EQ(rotate.SetAngle(0.0), 0.0);
    EXPECT_NEAR(rotate.GetHandlePoint().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rotate.GetHandlePoint().y, 1.0f - 0.75f, 1e-5f);
    EXPECT_DOUBLE_EQ(rotate.SetAngle(90.0), 90.0);
    EXPECT_NEAR(rotate.GetHandlePoint().x, 2.75f, 1e-5f);

    rotate.SetAngle(0.0);
    rotate.Drag(VECTOR3(5.0f, 1.0f, 0), 904); // straight to the right of the pivot
    EXPECT_NEAR(rotate.GetAngle(), 90.0, 1e-4);
    hooks.ctrl = true;
    const float a30 = static_cast<float>(30.0 * M_PI / 180.0);
    rotate.Drag(VECTOR3(2.0f + std::cos(a30), 1.0f + std::sin(a30), 0), 904);
    EXPECT_NEAR(rotate.GetAngle(), 135.0, 1e-4); // 30 degrees snaps to 45
}

TEST_F(HandlesTest, DraggedPointsSnapToTheCanvasGrid)
{
    EXPECT_NEAR(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).x, 0.375f, 1e-5f);
    EXPECT_EQ(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).z, 0.0f);
    gui->SetSnapMode(crv::code::SNAP_NONE);
    EXPECT_FLOAT_EQ(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).x, 0.29f);
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(0), 1.875f);
}

} // namespace
