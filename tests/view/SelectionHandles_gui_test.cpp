// The rotate and scale handles around a selection of several performers in the program's own main window: drawn
// in performer mode, picked and dragged on the field view to turn and scale the selection as one undo step, and
// gone while a tool hides them.

#include "forms/SelectionHandles.h"
#include "model/Performer.h"
#include "tools/forms/FormToolFixture.h"

#include <algorithm>
#include <cmath>

using formtooltest::FormToolFixture;

namespace {

class SelectionHandlesTest : public FormToolFixture {
protected:
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
    // The fixture's performers stand at x = -3 ... 2 on y = -3; these are three of them.
    void Select(std::initializer_list<int> indices)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int i : indices)
            list.SelectPerformer(list.GetPerformerList()[i]->GetName(), false);
        list.UpdateSelectionWidgets(true, true);
        view->display();
    }
    static const SelectionHandles& Handles()
    {
        return dynamic_cast<const SelectionHandles&>(*PerformerListSingleton::GetInstance().GetSelectionHandles());
    }
    static VECTOR3 At(int i)
    {
        return PerformerListSingleton::GetInstance().GetPerformerList()[i]->GetCurrentPosition();
    }
    // A window point on a handle marble centred at the field point, just off the performer dot drawn in its middle.
    wxPoint OnRingOf(const VECTOR3& centre)
    {
        const wxPoint c = ToWindow(centre);
        const int perUnit = ToWindow(VECTOR3(centre.x + 1.0f, centre.y, 0.0f)).x - c.x;
        const int dot = static_cast<int>(std::ceil(std::max(0.09f * perUnit, 4.0f) * 1.25f));
        return wxPoint(c.x + dot + 2, c.y);
    }
    static void ExpectAt(int i, float x, float y)
    {
        EXPECT_NEAR(At(i).x, x, 2e-3) << "performer " << i;
        EXPECT_NEAR(At(i).y, y, 2e-3) << "performer " << i;
    }
};

} // namespace

TEST_F(SelectionHandlesTest, DraggingTheRotateHandleTurnsTheSelectionAboutItsPivotInOneStep)
{
    Select({ 0, 1, 2 });
    const VECTOR2 centre = Handles().GetRotate().GetCenter();
    const VECTOR2 h = Handles().GetRotate().GetHandlePoint();
    const VECTOR3 middle = Gui::GetInstance()->SnapToGrid(VECTOR3(-2.0f, -3.0f, 0.0f));
    EXPECT_NEAR(centre.x, middle.x, 1e-4);
    EXPECT_NEAR(centre.y, middle.y, 1e-4);
    const std::string before = DrillState();
    const int undos = UndoCount();

    Press(ToWindow(VECTOR3(h.x, h.y, 0.0f)));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionNames(), (std::vector<unsigned> { 902, 904 }));
    DragTo(ToWindow(VECTOR3(centre.x + 2.0f, centre.y - 2.0f, 0.0f)));
    DragTo(ToWindow(VECTOR3(centre.x + 4.0f, centre.y, 0.0f)));
    const double angle = Handles().GetAngle();
    EXPECT_NEAR(angle, 90.0, 1.0);
    // The information pane follows the turn, and shows the scale reset once the handles are placed again.
    EXPECT_EQ(Sets().GetRotationInfo(), wxString::Format("Rotate: %4.2f", angle));
    Release(ToWindow(VECTOR3(centre.x + 4.0f, centre.y, 0.0f)));
    EXPECT_EQ(Sets().GetRotationInfo(), "x: 100%  y: 100%");

    // About a quarter turn about the pivot: the row stands upright; the unselected performer stays.
    for (int i = 0; i < 3; ++i) {
        const VECTOR2 want = viewtest::Turned(VECTOR2(-3.0f + i, -3.0f), centre, angle);
        ExpectAt(i, want.x, want.y);
    }
    ExpectAt(3, 0.0f, -3.0f);
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 3);
    EXPECT_EQ(UndoCount(), undos + 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SelectionHandlesTest, DraggingAScaleCornerStretchesTheSelectionFromTheOppositeCorner)
{
    Select({ 0, 2, 5 });
    const VECTOR3 first = Handles().GetExpand().GetFirstCorner();
    EXPECT_NEAR(first.x, 2.0f, 1e-4);
    const std::string before = DrillState();
    const int undos = UndoCount();

    const wxPoint to = ToWindow(VECTOR3(4.0f, -3.0f, 0.0f));
    // The corner lies on the last performer: its marble's ring beside the dot takes the press, and the scale
    // read-out starts.
    Sets().SetAngleInfo("");
    Press(OnRingOf(first));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionNames(), (std::vector<unsigned> { 909, 905 }));
    EXPECT_EQ(Sets().GetRotationInfo(), "x: 100%  y: 100%");
    // Through a box of no width on the way: each step maps the starting places, so the row is not lost there.
    DragTo(ToWindow(VECTOR3(-3.0f, -3.0f, 0.0f)));
    DragTo(ToWindow(VECTOR3(3.0f, -3.0f, 0.0f)));
    DragTo(to);
    const VECTOR3 q = Snapped(to);
    // The width against the starting one; the row had no height, which reads 0.
    const double percent = (q.x + 3.0) / 5.0 * 100.0;
    ASSERT_GE(percent, 100.0);
    EXPECT_EQ(Sets().GetRotationInfo(), wxString::Format("x: %4.2f%%  y:   0.00%%", percent));
    Release(to);
    // x from [-3, 2] to [-3, q.x]; the row's y has no extent, so it goes where the corner went.
    ExpectAt(0, -3.0f, q.y);
    ExpectAt(2, -3.0f + 2.0f * (q.x + 3.0f) / 5.0f, q.y);
    ExpectAt(5, q.x, q.y);
    ExpectAt(4, 1.0f, -3.0f);
    EXPECT_EQ(UndoCount(), undos + 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SelectionHandlesTest, HandlesShowOnlyAroundSeveralPerformersWhileShown)
{
    Select({ 0, 1, 2 });
    const VECTOR2 h = Handles().GetRotate().GetHandlePoint();
    const wxPoint handle = ToWindow(VECTOR3(h.x, h.y, 0.0f));
    auto pixelAt = [&](wxPoint at) {
        view->display();
        const wxImage frame = viewtest::ReadFrame(*view);
        return std::vector<unsigned char> { frame.GetRed(at.x, at.y), frame.GetGreen(at.x, at.y),
            frame.GetBlue(at.x, at.y) };
    };
    const auto drawn = pixelAt(handle);
    Screenshot("performer_selection_handles");

    auto& list = PerformerListSingleton::GetInstance();
    list.SetSelectionWidgetsShown(false);
    EXPECT_NE(pixelAt(handle), drawn);
    // Hidden handles are not picked either: the press lands on the empty field and the row stays.
    Press(handle);
    Release(handle);
    EXPECT_TRUE(list.GetSelectionNames().empty());
    ExpectAt(0, -3.0f, -3.0f);

    list.SetSelectionWidgetsShown(true);
    Select({ 1 });
    EXPECT_NE(pixelAt(handle), drawn);
    Select({ 0, 1, 2 });
    EXPECT_EQ(pixelAt(handle), drawn);
}

// A selection made by the rubber band gets its handles around it, as a click selection does: their pivot is what a
// turn goes about. The handles then lie on the row's ends and middle, yet a press on a performer's dot drags the
// selection; only the marbles' rings around the dots take the handles.
TEST_F(SelectionHandlesTest, ARubberBandSelectionHasItsHandlesAroundItAndItsDotsStillDragIt)
{
    Select({ 0, 1 });
    auto& list = PerformerListSingleton::GetInstance();
    list.ClearSelection();
    view->display();
    // Around performers 3, 4 and 5 (x 0 ... 2 on y -3), from empty field.
    PressDragRelease(ToWindow(VECTOR3(-0.5f, -2.5f, 0.0f)), ToWindow(VECTOR3(2.5f, -3.5f, 0.0f)));
    ASSERT_EQ(list.GetSelectionCount(), 3);
    const VECTOR2 centre = Handles().GetRotate().GetCenter();
    const VECTOR3 middle = Gui::GetInstance()->SnapToGrid(VECTOR3(1.0f, -3.0f, 0.0f));
    EXPECT_NEAR(centre.x, middle.x, 1e-4);
    EXPECT_NEAR(centre.y, middle.y, 1e-4);
    EXPECT_NEAR(Handles().GetExpand().GetFirstCorner().x, 2.0f, 1e-4);
    EXPECT_NEAR(Handles().GetExpand().GetSecondCorner().x, 0.0f, 1e-4);

    // Each end under a scale corner and the middle under the pivot: the dot drags the whole row about one unit
    // up, unstretched (the grid may take the pointer's last pixel either way).
    for (int i : { 3, 4, 5 }) {
        SCOPED_TRACE(i);
        const VECTOR3 from = At(i);
        const float rowX = At(3).x;
        Press(ToWindow(from));
        EXPECT_EQ(list.GetSelectionNames(), (std::vector<unsigned> { 200, unsigned(i) }));
        DragTo(ToWindow(VECTOR3(from.x, from.y + 0.5f, 0.0f)));
        DragTo(ToWindow(VECTOR3(from.x, from.y + 1.0f, 0.0f)));
        Release(ToWindow(VECTOR3(from.x, from.y + 1.0f, 0.0f)));
        EXPECT_NEAR(At(i).y - from.y, 1.0f, 0.07f);
        for (int j : { 3, 4, 5 })
            ExpectAt(j, At(3).x + (j - 3), At(i).y);
        EXPECT_NEAR(At(3).x, rowX, 0.07f);
        ExpectAt(2, -1.0f, -3.0f);
    }
    // The ring of the first corner's marble still takes its handle.
    Press(OnRingOf(Handles().GetExpand().GetFirstCorner()));
    EXPECT_EQ(list.GetSelectionNames(), (std::vector<unsigned> { 909, 905 }));
    Release(OnRingOf(Handles().GetExpand().GetFirstCorner()));
}
