// The rotate and scale handles of the form selection in the program's own main window: drawn on the field view,
// picked and dragged there, turning, moving and scaling one or several forms together as one undo step.

#include "forms/FormLine.h"
#include "forms/FormPod.h"
#include "foundation/Codes.h"
#include "model/ViewsPort.h"
#include "support/PortOverrides.h"
#include "tools/forms/FormToolFixture.h"

using formtooltest::FormToolFixture;

namespace {

using viewtest::Turned;

class FormSelectionHandles : public FormToolFixture {
protected:
    // Two lines made with the line tool; the second ends up the only selected form.
    void MakeTwoLines()
    {
        Command(crv::code::FORM_LINE_TOOL);
        PressDragRelease(ToWindow(VECTOR3(-3.0f, 0.0f, 0.0f)), ToWindow(VECTOR3(-1.5f, 1.5f, 0.0f)));
        Command(crv::code::FORM_LINE_TOOL);
        PressDragRelease(ToWindow(VECTOR3(1.5f, 3.0f, 0.0f)), ToWindow(VECTOR3(3.0f, 3.0f, 0.0f)));
        ASSERT_EQ(FormCount(), 2);
        a = std::dynamic_pointer_cast<FormLine>(FormAt(0));
        b = std::dynamic_pointer_cast<FormLine>(FormAt(1));
        ASSERT_TRUE(a && b);
    }
    void SelectBoth()
    {
        DrillSetListSingleton::GetInstance().SelectAllFormsOfSubset(-1, -1);
        view->display();
    }
    const FormPod& Selection() const
    {
        return dynamic_cast<const FormPod&>(*DrillSetListSingleton::GetInstance().GetFormSelection());
    }
    static std::vector<VECTOR2> Points(const FormLine& line) { return { line.GetPoint(0), line.GetPoint(1) }; }
    static void ExpectPoints(const FormLine& line, const std::vector<VECTOR2>& want, float tolerance)
    {
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(line.GetPoint(i).x, want[i].x, tolerance) << line.GetName() << " point " << i;
            EXPECT_NEAR(line.GetPoint(i).y, want[i].y, tolerance) << line.GetName() << " point " << i;
        }
    }

    std::shared_ptr<FormLine> a;
    std::shared_ptr<FormLine> b;
};

} // namespace

TEST_F(FormSelectionHandles, DraggingTheRotateHandleTurnsTheSelectedFormsAboutTheirCentreInOneStep)
{
    struct Case {
        const char* what;
        bool both;
    };
    for (const Case c : { Case { "one form", false }, Case { "two forms", true } }) {
        SCOPED_TRACE(c.what);
        MakeTwoLines();
        if (c.both)
            SelectBoth();
        else
            view->display();
        ASSERT_EQ(Selection().GetNumberOfForms(), c.both ? 2 : 1);
        const WidgetRotate handle = Selection().GetSelectionRotate();
        const VECTOR2 centre = handle.GetCenter();
        const auto a0 = Points(*a), b0 = Points(*b);
        if (c.both) {
            // The snapped centre of the common box of both lines.
            const VECTOR3 middle
                = Gui::GetInstance()->SnapToGrid(VECTOR3((a0[0].x + b0[1].x) / 2.0f, (a0[0].y + b0[1].y) / 2.0f, 0.0f));
            EXPECT_NEAR(centre.x, middle.x, 1e-4);
            EXPECT_NEAR(centre.y, middle.y, 1e-4);
        }
        const std::string before = DrillState();
        const int undos = UndoCount();

        // The handle point starts below the pivot (angle 0); dragged to the right of it, a quarter turn.
        const VECTOR2 h = handle.GetHandlePoint();
        Press(ToWindow(VECTOR3(h.x, h.y, 0.0f)));
        ASSERT_EQ(DrillSetListSingleton::GetInstance().GetPickedFormNames(), (std::vector<int> { 902, 904 }));
        DragTo(ToWindow(VECTOR3(centre.x + 2.0f, centre.y - 1.0f, 0.0f)));
        DragTo(ToWindow(VECTOR3(centre.x + 3.0f, centre.y, 0.0f)));
        const double angle = Selection().GetSelectionRotate().GetAngle();
        EXPECT_NEAR(angle, 90.0, 1.0);
        Release(ToWindow(VECTOR3(centre.x + 3.0f, centre.y, 0.0f)));
        // Released, a lone form keeps its turned handle; several forms share a fresh one at angle 0.
        EXPECT_NEAR(Selection().GetSelectionRotate().GetAngle(), c.both ? 0.0 : angle, 1e-9);
        ExpectPoints(*b, { Turned(b0[0], centre, angle), Turned(b0[1], centre, angle) }, 1e-3f);
        if (c.both)
            ExpectPoints(*a, { Turned(a0[0], centre, angle), Turned(a0[1], centre, angle) }, 1e-3f);
        else
            ExpectPoints(*a, a0, 0.0f);
        EXPECT_TRUE(DrillSetListSingleton::GetInstance().GetRotationInfo().StartsWith("Rotate: "));
        EXPECT_EQ(UndoCount(), undos + 1);
        ExpectLastStepUndoneExactly(before);

        while (FormCount() > 0)
            UndoSingleton::GetInstance().Undo();
    }
}

TEST_F(FormSelectionHandles, SeveralFormsMoveWithThePivotAndScaleWithTheSharedCorners)
{
    MakeTwoLines();
    SelectBoth();
    const auto a0 = Points(*a), b0 = Points(*b);
    const VECTOR2 centre = Selection().GetSelectionRotate().GetCenter();

    // The pivot carries both forms by its snapped offset.
    std::string before = DrillState();
    int undos = UndoCount();
    const wxPoint to = ToWindow(VECTOR3(centre.x + 1.5f, centre.y + 0.75f, 0.0f));
    PressDragRelease(ToWindow(VECTOR3(centre.x, centre.y, 0.0f)), to);
    const VECTOR3 moved = Snapped(to);
    const VECTOR2 offset(moved.x - centre.x, moved.y - centre.y);
    EXPECT_GT(std::fabs(offset.x), 1.0f);
    ExpectPoints(*a, { a0[0] + offset, a0[1] + offset }, 1e-3f);
    ExpectPoints(*b, { b0[0] + offset, b0[1] + offset }, 1e-3f);
    EXPECT_EQ(UndoCount(), undos + 1);
    ExpectLastStepUndoneExactly(before);

    // Corner 906 (greatest x, least y) of the common box; nothing else lies there.
    SelectBoth();
    const WidgetExpand box = Selection().GetSelectionExpand();
    const VECTOR3 first = box.GetFirstCorner(), second = box.GetSecondCorner();
    EXPECT_NEAR(first.x, b->GetPoint(1).x, 1e-4);
    EXPECT_NEAR(second.y, a->GetPoint(0).y, 1e-4);
    before = DrillState();
    undos = UndoCount();
    const wxPoint corner = ToWindow(VECTOR3(first.x + 1.5f, second.y - 1.5f, 0.0f));
    PressDragRelease(ToWindow(VECTOR3(first.x, second.y, 0.0f)), corner);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetPickedFormNames(), (std::vector<int> { 909, 906 }));
    const VECTOR3 q = Snapped(corner);
    // x keeps the least x and stretches to q.x; y keeps the greatest y and stretches down to q.y.
    auto scaled = [&](VECTOR2 p) {
        return VECTOR2(second.x + (p.x - second.x) * (q.x - second.x) / (first.x - second.x),
            first.y - (first.y - p.y) * (first.y - q.y) / (first.y - second.y));
    };
    ExpectPoints(*a, { scaled(a0[0]), scaled(a0[1]) }, 1e-3f);
    ExpectPoints(*b, { scaled(b0[0]), scaled(b0[1]) }, 1e-3f);
    EXPECT_EQ(UndoCount(), undos + 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(FormSelectionHandles, HandlesAreDrawnOnlyAroundASelectionInFormMode)
{
    MakeTwoLines();
    SelectBoth();
    const WidgetRotate handle = Selection().GetSelectionRotate();
    const wxPoint pivot = ToWindow(VECTOR3(handle.GetCenter().x, handle.GetCenter().y, 0.0f));
    const wxPoint point = ToWindow(VECTOR3(handle.GetHandlePoint().x, handle.GetHandlePoint().y, 0.0f));
    auto pixelsAt = [&](wxPoint at) {
        view->display();
        const wxImage frame = viewtest::ReadFrame(*view);
        return std::vector<unsigned char> { frame.GetRed(at.x, at.y), frame.GetGreen(at.x, at.y),
            frame.GetBlue(at.x, at.y) };
    };
    const auto withPivot = pixelsAt(pivot), withPoint = pixelsAt(point);
    Screenshot("form_selection_handles");

    DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
    EXPECT_NE(pixelsAt(pivot), withPivot);
    EXPECT_NE(pixelsAt(point), withPoint);
}

TEST_F(FormSelectionHandles, AFormPressedWithCtrlAmongSelectedFormsDragsThemAllAsOneStep)
{
    MakeTwoLines();
    SelectBoth();
    const auto a0 = Points(*a), b0 = Points(*b);
    crvtest::PortOverrides ctrl;
    ctrl.Wire(crv::ports::Views().IsControlAloneDown, [] { return true; });
    const std::string before = DrillState();
    const int undos = UndoCount();

    const VECTOR2 middle = (a0[0] + a0[1]) * 0.5f;
    PressDragRelease(
        ToWindow(VECTOR3(middle.x, middle.y, 0.0f)), ToWindow(VECTOR3(middle.x + 1.5f, middle.y - 1.0f, 0.0f)));
    const VECTOR2 moved = a->GetPoint(0) - a0[0];
    EXPECT_GT(moved.x, 1.0f);
    ExpectPoints(*a, { a0[0] + moved, a0[1] + moved }, 1e-3f);
    ExpectPoints(*b, { b0[0] + moved, b0[1] + moved }, 1e-3f);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(UndoCount(), undos + 1);
    ExpectLastStepUndoneExactly(before);
}
