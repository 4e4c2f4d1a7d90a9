// The selection shapes on a small drill of performers: rectangle, lasso and nearest dot.

#include "foundation/Codes.h"
#include "field/FieldTestSupport.h"
#include "field/Selection.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

#include <algorithm>

namespace {

// The status read-out as the information pane would show it.
struct Readout {
    wxString last;
};

// Five performers, named 1 to 5 in the order they were added:
//   1 (0, 0)   2 (1, 1)   3 (2, 0.5)   4 (-1, -1)   5 (3, 3)
class SelectionTest : public fieldtest::CanvasTest {
protected:
    void SetUp() override
    {
        fieldtest::CanvasTest::SetUp();
        ports.Wire(crv::ports::Views().ShowStatus, [this](const wxString& text) { readout.last = text; });
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        DrillSetListSingleton::GetInstance().AddNewSet(8, 1, false, true);
        list = &PerformerListSingleton::GetInstance();
        const float points[5][2] = { { 0, 0 }, { 1, 1 }, { 2, 0.5f }, { -1, -1 }, { 3, 3 } };
        for (const auto& p : points)
            names.push_back(list->AddPerformer(p[0], p[1])->GetName());
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        fieldtest::CanvasTest::TearDown();
    }

    std::vector<std::string> Selected()
    {
        PerformerGroup* g = list->GetSelectionGroup(true);
        return g ? g->GetMemberNames() : std::vector<std::string>();
    }
    std::vector<std::string> Names(std::initializer_list<int> numbers)
    {
        std::vector<std::string> out;
        for (int n : numbers)
            out.push_back(names[n - 1]);
        return out;
    }
    // A drag as the field view makes it: press, motions, release.
    void Drag(Selection& shape, VECTOR2 from, const std::vector<VECTOR2>& path, bool keepSelection = false)
    {
        list->dragAnchor = VECTOR3(from);
        list->dragPoint = VECTOR3(from);
        if (!keepSelection)
            list->ClearSelection();
        shape.Start(from);
        for (const VECTOR2& p : path) {
            list->dragPoint = VECTOR3(p);
            shape.Update(p);
        }
        shape.End(VECTOR2(0, 0));
    }

    Readout readout;
    PerformerListSingleton* list = nullptr;
    std::vector<std::string> names;
};

TEST_F(SelectionTest, RectangleFromAnyCornerSelectsTheSame)
{
    const VECTOR2 corners[4][2] = { { { -0.5f, -0.5f }, { 2.5f, 1.5f } }, { { 2.5f, 1.5f }, { -0.5f, -0.5f } },
        { { -0.5f, 1.5f }, { 2.5f, -0.5f } }, { { 2.5f, -0.5f }, { -0.5f, 1.5f } } };
    for (const auto& c : corners) {
        SelectionRect rect;
        Drag(rect, c[0], { c[1] });
        EXPECT_EQ(Selected(), Names({ 1, 2, 3 }));
        EXPECT_FALSE(rect.IsActive());
    }
    EXPECT_EQ(readout.last, "# Selected: 3");
}

TEST_F(SelectionTest, RectangleEdgeIsOutsideAndShrinkingDeselects)
{
    SelectionRect rect;
    Drag(rect, VECTOR2(0, 0), { VECTOR2(2.5f, 1.5f) }); // performer 1 lies on the corner
    EXPECT_EQ(Selected(), Names({ 2, 3 }));
    Drag(rect, VECTOR2(-2, -2), { VECTOR2(2.5f, 1.5f), VECTOR2(0.5f, 0.5f) });
    EXPECT_EQ(Selected(), Names({ 1, 4 })); // in candidate order
}

TEST_F(SelectionTest, CtrlDragKeepsEarlierSelectionAndHiddenAreNeverSelected)
{
    list->GetPerformerByName(names[2])->SetHidden(true);
    list->SelectPerformer(names[4], true);
    SelectionRect rect;
    Drag(rect, VECTOR2(-0.5f, -0.5f), { VECTOR2(2.5f, 1.5f), VECTOR2(0.5f, 0.5f) }, true);
    EXPECT_EQ(Selected(), Names({ 5, 1 })); // 3 is hidden; 2 left the rectangle again; 5 stays
}

TEST_F(SelectionTest, EverythingSelectedLeavesNoCandidates)
{
    for (const std::string& n : names)
        list->SelectPerformer(n, false);
    SelectionRect rect;
    list->dragAnchor = VECTOR3(-5, -5, 0);
    rect.Start(VECTOR2(-5, -5));
    EXPECT_TRUE(rect.GetCandidates().IsEmpty());
}

TEST_F(SelectionTest, LassoSelectsInsideClosedPathAndDropsWhatFallsOut)
{
    SelectionBez lasso;
    list->ClearSelection();
    list->dragAnchor = VECTOR3(-0.5f, -0.5f, 0);
    lasso.Start(VECTOR2(-0.5f, -0.5f));
    lasso.Update(VECTOR2(2.5f, -0.5f));
    EXPECT_TRUE(Selected().empty()) << "two nodes are no closed path";
    lasso.Update(VECTOR2(2.5f, 1.5f));
    EXPECT_EQ(Selected(), Names({ 3 })); // the triangle (-0.5,-0.5) (2.5,-0.5) (2.5,1.5) holds only 3
    lasso.Update(VECTOR2(-0.5f, 1.5f));
    auto sel = Selected();
    std::sort(sel.begin(), sel.end());
    EXPECT_EQ(sel, Names({ 1, 2, 3 }));
    EXPECT_EQ(lasso.GetPath().GetNodeCount(), 4) << "the closing node is taken off again";
    // The next node folds the closing segment over performer 1, which is deselected in the same update.
    lasso.Update(VECTOR2(1.5f, 0.6f));
    sel = Selected();
    std::sort(sel.begin(), sel.end());
    EXPECT_EQ(sel, Names({ 2, 3 }));
    lasso.End(VECTOR2(0, 0));
    EXPECT_FALSE(lasso.IsActive());
}

TEST_F(SelectionTest, NearestDotTakesOnePerMotionWithinOneStep)
{
    list->AddPerformer(0.1f, 0.0f); // performer 6, in reach together with 1
    SelectionDot dot;
    list->ClearSelection();
    dot.Start(VECTOR2(0.05f, 0.0f));
    EXPECT_EQ(Selected(), Names({ 1 }));
    dot.Update(VECTOR2(0.05f, 0.0f));
    EXPECT_EQ(Selected().size(), 2u);
    dot.Update(VECTOR2(1.0f + 0.1875f, 1.0f)); // exactly one step from performer 2
    EXPECT_EQ(Selected().back(), names[1]);
    dot.Update(VECTOR2(2.0f + 0.19f, 0.5f)); // just beyond one step from 3
    EXPECT_EQ(Selected().size(), 3u);
    dot.End(VECTOR2(0, 0));
    EXPECT_EQ(Selected().size(), 3u); // nothing is deselected
    dot.Update(VECTOR2(3, 3));
    EXPECT_EQ(Selected().size(), 3u) << "without a drag the circle only follows the pointer";
    EXPECT_FLOAT_EQ(dot.GetPoint().x, 3.0f);
}

TEST_F(SelectionTest, CanvasSwitchesShapes)
{
    gui->SetSelectionType(crv::code::SELECTION_DOT);
    EXPECT_NE(dynamic_cast<SelectionDot*>(&gui->GetSelection()), nullptr);
    gui->SetSelectionType(999);
    EXPECT_NE(dynamic_cast<SelectionDot*>(&gui->GetSelection()), nullptr);
    gui->SetSelectionType(crv::code::SELECTION_LASSO);
    EXPECT_NE(dynamic_cast<SelectionBez*>(&gui->GetSelection()), nullptr);
}

TEST(SelectionEmptyDrill, DragSelectsNothing)
{
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    DrillSetListSingleton::GetInstance().AddNewSet(8, 1, false, true);
    SelectionRect rect;
    PerformerListSingleton::GetInstance().dragAnchor = VECTOR3(-5, -5, 0);
    rect.Start(VECTOR2(-5, -5));
    rect.Update(VECTOR2(5, 5));
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionCount(), 0);
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
}

} // namespace
