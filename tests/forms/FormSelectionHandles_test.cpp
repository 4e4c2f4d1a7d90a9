// The shared handles of a form selection: where they are placed and how a drag of them carries every form along.

#include "FormsFixture.h"
#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "forms/WidgetExpand.h"
#include "model/ViewsPort.h"

using namespace formtest;

namespace {

std::shared_ptr<FormLine> MakeLine(const char* name, VECTOR2 from, VECTOR2 to)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(name);
    line->SetPoint(from, 0);
    line->SetPoint(to, 1);
    line->SetComplete(true);
    line->UpdateWidgets(true);
    return line;
}

void ExpectNear(VECTOR2 got, VECTOR2 want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

// Two lines whose common box runs from (-2, -1) to (2, 1), centre at the origin.
struct TwoLines {
    std::shared_ptr<FormLine> a = MakeLine("Form 1 Set 1 Subset 0", { -2, -1 }, { -1, 0 });
    std::shared_ptr<FormLine> b = MakeLine("Form 2 Set 1 Subset 0", { 1, 0 }, { 2, 1 });
    FormPod pod;
    TwoLines()
    {
        pod.AddForm(a);
        pod.AddForm(b);
        pod.PlaceSelectionHandles(true);
    }
};

} // namespace

TEST_F(FormsFixture, SharedRotateHandleSitsOnTheOneFormsOwnHandleOrAtTheCentreOfSeveralForms)
{
    FormPod one;
    auto line = MakeLine("Form 1 Set 1 Subset 0", { 0, 0 }, { 2, 0 });
    line->GetWidgetRotate().SetCenter({ 0.5f, 0.25f });
    line->GetWidgetRotate().SetAngle(30.0);
    one.AddForm(line);
    one.PlaceSelectionHandles(true);
    EXPECT_DOUBLE_EQ(one.GetSelectionRotate().GetAngle(), 30.0);
    ExpectNear(one.GetSelectionRotate().GetCenter(), { 0.5f, 0.25f }, "one form's centre");

    TwoLines two;
    two.a->GetWidgetRotate().SetAngle(45.0);
    two.pod.PlaceSelectionHandles(true);
    EXPECT_DOUBLE_EQ(two.pod.GetSelectionRotate().GetAngle(), 0.0);
    ExpectNear(two.pod.GetSelectionRotate().GetCenter(), { 0, 0 }, "centre of the box");
    ExpectNear(VECTOR2(two.pod.GetSelectionExpand().GetFirstCorner()), { 2, 1 }, "first corner");
    ExpectNear(VECTOR2(two.pod.GetSelectionExpand().GetSecondCorner()), { -2, -1 }, "second corner");

    // Placing without the rotate handle leaves its angle, so a turn under way is not reset.
    two.pod.DragSelectionHandle(902, VECTOR3(1, 0, 0), 904);
    two.pod.PlaceSelectionHandles(false);
    EXPECT_DOUBLE_EQ(two.pod.GetSelectionRotate().GetAngle(), 90.0);
}

TEST_F(FormsFixture, DraggingTheSharedHandlesTurnsMovesAndScalesEveryForm)
{
    struct Case {
        const char* what;
        int handleName;
        int part;
        VECTOR3 pointer;
        VECTOR2 a0, a1, b0, b1;
        double angle;
    };
    const Case cases[] = {
        // Right of the pivot is a quarter turn: (x, y) becomes (-y, x).
        { "turn", 902, 904, { 1, 0, 0 }, { 1, -2 }, { 0, -1 }, { 0, 1 }, { -1, 2 }, 90.0 },
        { "pivot", 902, 903, { 1, 2, 0 }, { -1, 1 }, { 0, 2 }, { 2, 2 }, { 3, 3 }, 0.0 },
        // Corner 905 from (2, 1) to (4, 3): x from [-2, 2] to [-2, 4], y from [-1, 1] to [-1, 3].
        { "scale", 909, 905, { 4, 3, 0 }, { -2, -1 }, { -0.5f, 1 }, { 2.5f, 1 }, { 4, 3 }, 0.0 },
        { "other name", 201, 904, { 5, 5, 0 }, { -2, -1 }, { -1, 0 }, { 1, 0 }, { 2, 1 }, 0.0 },
    };
    for (const Case& c : cases) {
        TwoLines two;
        two.pod.DragSelectionHandle(c.handleName, c.pointer, c.part);
        ExpectNear(two.a->GetPoint(0), c.a0, std::string(c.what) + " a0");
        ExpectNear(two.a->GetPoint(1), c.a1, std::string(c.what) + " a1");
        ExpectNear(two.b->GetPoint(0), c.b0, std::string(c.what) + " b0");
        ExpectNear(two.b->GetPoint(1), c.b1, std::string(c.what) + " b1");
        EXPECT_NEAR(two.pod.GetSelectionRotate().GetAngle(), c.angle, 1e-9) << c.what;
    }
}

TEST_F(FormsFixture, SharedTurnInStepsAddsUpAndAnEmptyPodIgnoresDrags)
{
    // Two steps of a drag turn by the change of each step, not by the whole angle again.
    TwoLines two;
    two.pod.DragSelectionHandle(902, VECTOR3(1, -1, 0), 904);
    two.pod.DragSelectionHandle(902, VECTOR3(1, 0, 0), 904);
    ExpectNear(two.b->GetPoint(1), { -1, 2 }, "after two steps");

    FormPod empty;
    empty.PlaceSelectionHandles(true);
    empty.DragSelectionHandle(902, VECTOR3(1, 0, 0), 904);
    empty.DragSelectionHandle(909, VECTOR3(1, 0, 0), 905);
    EXPECT_DOUBLE_EQ(empty.GetSelectionRotate().GetAngle(), 0.0);
}

TEST_F(FormsFixture, EachScaleCornerMovesTheCoordinatesItIsDrawnAt)
{
    // Corners (1, 1) and (-1, -1): 905 (x1, y1), 906 (x1, y2), 907 (x2, y2), 908 (x2, y1).
    struct Case {
        int corner;
        VECTOR2 first, second;
    };
    const Case cases[] = {
        { 905, { 3, 2 }, { -1, -1 } },
        { 906, { 3, 1 }, { -1, 2 } },
        { 907, { 1, 1 }, { 3, 2 } },
        { 908, { 1, 2 }, { 3, -1 } },
        { 904, { 1, 1 }, { -1, -1 } },
    };
    for (const Case& c : cases) {
        WidgetExpand box;
        box.Drag(VECTOR3(1, 1, 0), WidgetExpand::CORNER_FIRST);
        box.Drag(VECTOR3(-1, -1, 0), WidgetExpand::CORNER_SECOND);
        VECTOR3 middle(0, 0, 0);
        const std::vector<VECTOR3*> points { &middle };
        box.Drag(VECTOR3(3, 2, 0), c.corner, &points);
        const std::string what = "corner " + std::to_string(c.corner);
        ExpectNear(VECTOR2(box.GetFirstCorner()), c.first, what);
        ExpectNear(VECTOR2(box.GetSecondCorner()), c.second, what);
        // The box's middle stays its middle.
        ExpectNear(VECTOR2(middle), (c.first + c.second) * 0.5f, what + " middle");
    }
}

TEST_F(FormsFixture, CtrlMovesOnlyTheSharedPivotButAMovedFormGoesWhole)
{
    crvtest::PortOverrides ctrl;
    ctrl.Wire(crv::ports::Views().IsControlAloneDown, [] { return true; });
    TwoLines two;
    two.pod.DragSelectionHandle(902, VECTOR3(1, 2, 0), 903);
    ExpectNear(two.a->GetPoint(0), { -2, -1 }, "pivot alone");
    ExpectNear(two.pod.GetSelectionRotate().GetCenter(), { 1, 2 }, "pivot");

    // Ctrl is what adds a form to the dragged selection; the move must still carry every point.
    two.pod.MoveBy(VECTOR3(1, 2, 0));
    ExpectNear(two.a->GetPoint(0), { -1, 1 }, "moved a0");
    ExpectNear(two.b->GetPoint(1), { 3, 3 }, "moved b1");
}
