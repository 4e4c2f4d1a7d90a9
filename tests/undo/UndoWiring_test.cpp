// What the drill model's picks record through the undo port, and what an undone move puts back on the field.

#include "UndoFixture.h"
#include "forms/FormLine.h"
#include "model/ToolsPort.h"
#include "undo/UAChangeForm.h"
#include "undo/UAMovePerformer.h"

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

} // namespace
