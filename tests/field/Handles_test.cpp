// What the field model gives the transform handles: the rotate radius by view, Ctrl snapping of the angle and grid
// snapping of dragged points.

#include "field/FieldTestSupport.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/Codes.h"
#include "model/FieldPort.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <cmath>
#include <sstream>
#include <tuple>
#include <vector>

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

// The handle point's length follows the zoom; a record written at any zoom is the same, so an undo step
// recorded before a zoom and redone after it gives the drill back exactly.
TEST_F(HandlesTest, TheRecordOfARotateHandleIsTheSameAtEveryZoom)
{
    const auto record = [](const WidgetRotate& rotate) {
        std::ostringstream bytes;
        {
            boost::archive::text_oarchive ar(bytes);
            ar << rotate;
        }
        return bytes.str();
    };
    WidgetRotate rotate(0.0);
    rotate.SetCenter(VECTOR2(2.0f, 1.0f));
    rotate.SetAngle(30.0);
    const std::string unzoomed = record(rotate);
    hooks.hasCamera = true;
    hooks.viewMode = 703;
    for (float zoom : { 0.0246f, 0.04f, 0.08f }) {
        hooks.orthoZoom = zoom;
        rotate.SetCenter(VECTOR2(2.0f, 1.0f));
        ASSERT_NEAR(rotate.GetHandlePoint().x - 2.0f, zoom * 65.0f * 0.75f * 0.5f, 1e-4f) << "placed for the zoom";
        EXPECT_EQ(record(rotate), unzoomed) << zoom;
    }
    WidgetRotate back;
    std::istringstream bytes(unzoomed);
    {
        boost::archive::text_iarchive ar(bytes);
        ar >> back;
    }
    EXPECT_NEAR(back.GetAngle(), 30.0, 1e-9);
    EXPECT_NEAR(back.GetCenter().y, 1.0f, 1e-6f);
}

TEST_F(HandlesTest, DraggedPointsSnapToTheCanvasGrid)
{
    EXPECT_NEAR(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).x, 0.375f, 1e-5f);
    EXPECT_EQ(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).z, 0.0f);
    gui->SetSnapMode(crv::code::SNAP_NONE);
    EXPECT_FLOAT_EQ(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).x, 0.29f);
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(0), 1.875f);
}

TEST_F(HandlesTest, ScaleDragMapsPointsFromTheSavedOrTheCurrentCorners)
{
    WidgetExpand box;
    box.SaveCorners();
    VECTOR3 a(1, 1, 5), b(-1, -1, 0), c(0, 0, 0);
    std::vector<VECTOR3*> points { &a, &b, &c };
    box.Drag(VECTOR3(3, 1, 0), WidgetExpand::CORNER_FIRST, &points, true);
    EXPECT_EQ(VECTOR2(a), VECTOR2(3, 1));
    EXPECT_EQ(a.z, 5.0f) << "z is not touched";
    EXPECT_EQ(VECTOR2(b), VECTOR2(-1, -1));
    EXPECT_EQ(VECTOR2(c), VECTOR2(1, 0));

    // 906 moves x1 and y2, 908 moves y1 and x2.
    box.Drag(VECTOR3(4, -2, 0), WidgetExpand::CORNER_906);
    EXPECT_EQ(VECTOR2(box.GetFirstCorner()), VECTOR2(4, 1));
    EXPECT_EQ(VECTOR2(box.GetSecondCorner()), VECTOR2(-1, -2));
    box.Drag(VECTOR3(-3, 2, 0), WidgetExpand::CORNER_908);
    EXPECT_EQ(VECTOR2(box.GetFirstCorner()), VECTOR2(4, 2));
    EXPECT_EQ(VECTOR2(box.GetSecondCorner()), VECTOR2(-3, -2));
    box.Drag(VECTOR3(9, 9, 0), 904);
    EXPECT_EQ(VECTOR2(box.GetFirstCorner()), VECTOR2(4, 2)) << "other parts move nothing";
}

// A long drag passes the starting points each time: every step maps them from the starting box, as one step
// from it would, so nothing accumulates however long the drag.
TEST_F(HandlesTest, ALongScaleDragFromTheSavedCornersDoesNotDrift)
{
    auto startBox = [] {
        WidgetExpand box;
        box.SetFirstCorner(2.3f, 1.7f);
        box.SetSecondCorner(-1.1f, -0.9f);
        return box;
    };
    WidgetExpand box = startBox();
    box.SaveCorners();
    const std::vector<VECTOR3> start { { 0.37f, 0.11f, 0 }, { -0.53f, 1.29f, 0 }, { 1.91f, -0.77f, 0 } };
    auto dragged = [&start](WidgetExpand& handle, VECTOR3 to, bool fromSaved) {
        std::vector<VECTOR3> moved = start;
        std::vector<VECTOR3*> points;
        for (VECTOR3& p : moved)
            points.push_back(&p);
        handle.Drag(to, WidgetExpand::CORNER_FIRST, &points, fromSaved);
        return moved;
    };
    for (int step = 1; step <= 300; ++step) {
        const float t = static_cast<float>(step % 150) / 7.0f + 0.01f;
        const VECTOR3 to(2.3f + t, 1.7f + t * 0.37f, 0);
        WidgetExpand once = startBox();
        const std::vector<VECTOR3> want = dragged(once, to, false);
        const std::vector<VECTOR3> got = dragged(box, to, true);
        for (size_t i = 0; i < start.size(); ++i)
            ASSERT_EQ(VECTOR2(got[i]), VECTOR2(want[i])) << "step " << step << ", point " << i;
    }
}

TEST_F(HandlesTest, ScaleDragOnASideOfNoSizePutsThePointsOnTheFirstCorner)
{
    for (const bool fromSaved : { true, false }) {
        WidgetExpand box;
        box.SetFirstCorner(2, 3);
        box.SetSecondCorner(2, -1);
        box.SaveCorners();
        VECTOR3 p(2, 1, 0), q(2, -1, 0);
        std::vector<VECTOR3*> points { &p, &q };
        box.Drag(VECTOR3(5, 3, 0), WidgetExpand::CORNER_FIRST, &points, fromSaved);
        EXPECT_EQ(VECTOR2(p), VECTOR2(5, 1)) << fromSaved;
        EXPECT_EQ(VECTOR2(q), VECTOR2(5, -1)) << fromSaved;
    }
}

TEST_F(HandlesTest, ScaleReadOutAndOverlap)
{
    WidgetExpand box;
    box.SetFirstCorner(4, 2);
    box.SetSecondCorner(0, 0);
    box.SaveCorners();
    EXPECT_EQ(box.GetScaleText(), "x: 100.00%  y: 100.00%");
    struct Case {
        float x1, y1;
        const char* text;
    };
    for (const Case c : { Case { 2, 2, "x:  50.00%  y: 100.00%" }, Case { 0.2f, 3, "x:   5.00%  y: 150.00%" },
             Case { -2, 2, "x:   -50.00%  y: 100.00%" } }) {
        box.SetFirstCorner(c.x1, c.y1);
        EXPECT_EQ(box.GetScaleText(), c.text);
    }
    WidgetExpand flat;
    flat.SetFirstCorner(1, 1);
    flat.SetSecondCorner(1, -1);
    flat.SaveCorners();
    EXPECT_EQ(flat.GetScaleText(), "x:   0.00%  y: 100.00%") << "against a saved width of 0";

    WidgetExpand a, b;
    a.SetFirstCorner(0, 0);
    a.SetSecondCorner(2, 2);
    for (const auto& [x1, y1, x2, y2, overlaps] :
        { std::tuple { 3.f, 3.f, 5.f, 5.f, false }, std::tuple { 2.f, 2.f, 5.f, 5.f, true },
            std::tuple { 1.f, -1.f, 1.5f, 5.f, true }, std::tuple { -3.f, 0.f, -0.1f, 2.f, false } }) {
        b.SetFirstCorner(x1, y1);
        b.SetSecondCorner(x2, y2);
        EXPECT_EQ(a.Overlaps(b), overlaps) << x1 << "," << y1;
        EXPECT_EQ(b.Overlaps(a), overlaps) << x1 << "," << y1;
    }
    EXPECT_EQ(VECTOR2(a.GetFirstCorner()), VECTOR2(2, 2)) << "normalised";
}

} // namespace
