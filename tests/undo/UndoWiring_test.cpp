// What the drill model's picks record through the undo port, and what an undone move puts back on the field.

#include "UndoFixture.h"
#include "forms/FormLine.h"
#include "model/ToolsPort.h"
#include "undo/UAChangeForm.h"
#include "undo/UAMovePerformer.h"

#include <algorithm>

using namespace undotest;

namespace {

using UndoWiringTest = UndoFixture;

// A pick on the form's body (name 201, the form's index in the subset) in form mode.
void PickTheForm()
{
    const unsigned names[] = { 201, 0 };
    UndoFixture::Sets().ProcessMouseHits(2, names);
}

TEST_F(UndoWiringTest, APickOnAFormInFormModeRecordsItsShapeForUndo)
{
    auto line = std::dynamic_pointer_cast<FormLine>(TheForm());
    ASSERT_NE(line, nullptr);
    PickTheForm();
    EXPECT_EQ(Stack().GetUndoCount(), 0) << "in performer mode a form pick only selects its performers";

    ports.Wire(crv::ports::Tools().GetToolMode, [] { return 1102; });
    const VECTOR2 start = line->GetPoint(0);
    PickTheForm();
    ASSERT_EQ(Stack().GetUndoCount(), 1);
    line->MoveBy(VECTOR3(0.0f, 2.0f, 0.0f));
    ASSERT_NE(line->GetPoint(0).y, start.y);
    Stack().Undo();
    EXPECT_FLOAT_EQ(line->GetPoint(0).x, start.x);
    EXPECT_FLOAT_EQ(line->GetPoint(0).y, start.y) << "the pick's undo step gives the form its shape back";
}

TEST_F(UndoWiringTest, UndoingAMovePlacesTheSelectionHandlesOnTheRestoredPerformers)
{
    Sets().SetCurrentSetAndCount(2, 0);
    Performers().SelectPerformer("1", true);
    Performers().SelectPerformer("2", false);
    Performers().UpdateSelectionWidgets(true, true);
    auto group = GroupOf({ 1, 2 });
    UAMovePerformer move(2, 0, *group);
    Performers().MoveSelectedPerformers(VECTOR3(5.0f, 5.0f, 0.0f));
    Performers().UpdateSelectionWidgets(true, true);
    ASSERT_FLOAT_EQ(Performers().GetSelectionBounds()[0], 6.0f);
    move.HandleUndo();
    const float* bounds = Performers().GetSelectionBounds();
    EXPECT_FLOAT_EQ(bounds[0], 1.0f);
    EXPECT_FLOAT_EQ(bounds[1], 2.0f);
    EXPECT_FLOAT_EQ(bounds[2], 2.0f);
    EXPECT_FLOAT_EQ(bounds[3], 2.0f);
}

// Select All places the rotate and scale handles around the whole drill at the current set, as a pick or a drag
// does, instead of leaving them wherever they stood before.
TEST_F(UndoWiringTest, SelectAllPlacesTheSelectionHandlesAroundEveryPerformer)
{
    Sets().SetCurrentSetAndCount(2, 0);
    Performers().SelectPerformer("1", true);
    Performers().UpdateSelectionWidgets(true, true);
    Performers().SelectAll();
    float expected[4] = { 1e9f, 1e9f, -1e9f, -1e9f };
    for (const auto& p : Performers().GetPerformerList()) {
        const VECTOR3 at = p->GetCurrentPosition();
        expected[0] = std::min(expected[0], at.x);
        expected[1] = std::min(expected[1], at.y);
        expected[2] = std::max(expected[2], at.x);
        expected[3] = std::max(expected[3], at.y);
    }
    ASSERT_GT(Performers().GetPerformerList().size(), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Performers().GetSelectionBounds()[i], expected[i]) << i;
}

} // namespace
