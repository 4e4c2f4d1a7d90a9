// The bull pen: rows of waiting performers beyond the back sideline, in every set, and its archived form.

#include "field/BullPen.h"
#include "field/FieldTestSupport.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMovePerformer.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <sstream>

namespace {

class BullPenTest : public fieldtest::CanvasTest {
protected:
    void SetUp() override
    {
        fieldtest::CanvasTest::SetUp();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        for (int s = 1; s <= 3; ++s)
            DrillSetListSingleton::GetInstance().AddNewSet(8, s, false, true);
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        fieldtest::CanvasTest::TearDown();
    }

    // A group of n new performers standing somewhere on the field.
    PerformerGroup NewGroup(int n)
    {
        PerformerGroup group;
        for (int i = 0; i < n; ++i)
            group.Insert(PerformerListSingleton::GetInstance().AddPerformer(1.0f * i, -3.0f));
        return group;
    }
};

TEST_F(BullPenTest, RowsLieBeyondBackSidelineFromLeftEnd)
{
    BullPen& pen = gui->GetBullPen();
    PerformerGroup first = NewGroup(4);
    pen.InsertGroup(&first);
    PerformerGroup second = NewGroup(2);
    pen.InsertGroup(&second);
    ASSERT_EQ(pen.GetLines().size(), 2u);
    for (int row = 0; row < 2; ++row) {
        const FormLine& line = *pen.GetLines()[row];
        EXPECT_EQ(line.GetName(), "BullPen " + std::to_string(row) + " Set 1 Subset 0");
        EXPECT_FLOAT_EQ(line.GetPoint(0).x, -18.0f);
        EXPECT_FLOAT_EQ(line.GetPoint(0).y, 8.0f + 0.75f * (row + 1));
    }
    // Four performers 3.0 paces apart (the 2.0 of the insertion is replaced by the arrangement).
    EXPECT_EQ(pen.GetLines()[0]->GetNumberOfDots(), 4);
    EXPECT_NEAR(pen.GetLines()[0]->GetLength(), 3 * 3.0f * 0.1875f, 1e-4f);
    EXPECT_NEAR(pen.GetBounds().GetMaxYPoint().y, 9.5f, 1e-5f);
    EXPECT_EQ(pen.GetPlaceName(second.GetPerformerAt(1)->GetName()), "BullPen 1 Set 1 Subset 0");
    EXPECT_EQ(pen.GetPlaceName("999"), "");

    // Every set has the performers on their bull-pen dots.
    for (int i = 0; i < first.GetCount(); ++i) {
        const std::shared_ptr<Performer> p = first.GetPerformerAt(i);
        const VECTOR3 set1 = p->GetPositionAtSubset(1, 0);
        EXPECT_NEAR(set1.y, 8.75f, 1e-4f);
        for (int s = 2; s <= 3; ++s) {
            EXPECT_FLOAT_EQ(p->GetPositionAtSubset(s, 0).x, set1.x) << "set " << s;
            EXPECT_FLOAT_EQ(p->GetPositionAtSubset(s, 0).y, set1.y) << "set " << s;
        }
    }
}

TEST_F(BullPenTest, EmptyRowsGoAndTheOthersMoveDown)
{
    BullPen& pen = gui->GetBullPen();
    PerformerGroup first = NewGroup(1);
    pen.InsertGroup(&first);
    PerformerGroup second = NewGroup(3);
    pen.InsertGroup(&second);
    pen.RemovePerformer("BullPen 0 Set 1 Subset 0", first.GetPerformerAt(0)->GetName());
    pen.RemoveEmptyGroups();
    pen.ArrangeGroups();
    pen.RenameGroups();
    ASSERT_EQ(pen.GetLines().size(), 1u);
    EXPECT_EQ(pen.GetLines()[0]->GetName(), "BullPen 0 Set 1 Subset 0");
    EXPECT_FLOAT_EQ(pen.GetLines()[0]->GetPoint(0).y, 8.75f);
}

// A performer dragged out of the pen leaves its row, in every set: the row no longer names it, so arranging the
// pen again does not pull it back. Undo of the drag puts it back on its dot of the row.
TEST_F(BullPenTest, APerformerMovedOutOfThePenLeavesItsRowUntilUndo)
{
    BullPen& pen = gui->GetBullPen();
    PerformerGroup first = NewGroup(3);
    pen.InsertGroup(&first);
    const std::shared_ptr<Performer> moved = first.GetPerformerAt(1);
    const std::string name = moved->GetName();
    const VECTOR3 inPen = moved->GetPositionAtSubset(2, 0);
    auto& performers = PerformerListSingleton::GetInstance();
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 0);
    performers.ClearSelection();
    performers.SelectPerformer(name, false);
    PerformerGroup selection;
    selection.Insert(moved);
    UAMovePerformer drag(2, 0, selection);
    performers.MoveSelectedPerformers(VECTOR3(0.0f, -12.0f, 0.0f));

    EXPECT_EQ(pen.GetPlaceName(name), "");
    EXPECT_EQ(moved->GetFormName(2, 0), "");
    EXPECT_EQ(pen.GetLines()[0]->GetNumberOfPerformers(), 2);
    EXPECT_EQ(pen.GetLines()[0]->GetDotIndexOfPerformer(name), -1);
    PerformerGroup later = NewGroup(1);
    pen.InsertGroup(&later); // arranges the pen again
    EXPECT_NEAR(moved->GetPositionAtSubset(2, 0).y, inPen.y - 12.0f, 1e-4f) << "not pulled back into the pen";

    drag.HandleUndo();
    EXPECT_EQ(pen.GetPlaceName(name), "BullPen 0 Set 1 Subset 0");
    EXPECT_EQ(pen.GetLines()[0]->GetDotIndexOfPerformer(name), 1);
    EXPECT_NEAR(moved->GetPositionAtSubset(2, 0).y, inPen.y, 1e-4f);
}

// A row emptied by moving its performers out stays for the undo, but the pen then shows nothing: its white
// ground is not left standing on the canvas.
TEST_F(BullPenTest, APenWhoseRowsWereEmptiedByAMoveIsNotShownUntilUndo)
{
    BullPen& pen = gui->GetBullPen();
    EXPECT_FALSE(pen.HoldsPerformers()) << "a new drill";
    PerformerGroup row = NewGroup(2);
    pen.InsertGroup(&row);
    EXPECT_TRUE(pen.HoldsPerformers());
    auto& performers = PerformerListSingleton::GetInstance();
    performers.ClearSelection();
    for (int i = 0; i < row.GetCount(); ++i)
        performers.SelectPerformer(row.GetPerformerAt(i)->GetName(), false);
    UAMovePerformer drag(1, 0, row);
    performers.MoveSelectedPerformers(VECTOR3(0.0f, -12.0f, 0.0f));
    ASSERT_EQ(pen.GetLines().size(), 1u) << "kept for the undo";
    EXPECT_FALSE(pen.HoldsPerformers());
    drag.HandleUndo();
    EXPECT_TRUE(pen.HoldsPerformers());
}

// Deleted performers leave no name on a row; a row left empty goes and the rows above move down.
TEST_F(BullPenTest, DeletedPerformersLeaveTheirRows)
{
    BullPen& pen = gui->GetBullPen();
    PerformerGroup first = NewGroup(2);
    pen.InsertGroup(&first);
    PerformerGroup second = NewGroup(3);
    pen.InsertGroup(&second);
    const std::string gone = second.GetPerformerAt(1)->GetName();
    const std::string kept = second.GetPerformerAt(2)->GetName();
    auto& performers = PerformerListSingleton::GetInstance();
    performers.ClearSelection();
    for (const std::string& name : { first.GetPerformerAt(0)->GetName(), first.GetPerformerAt(1)->GetName(), gone })
        performers.SelectPerformer(name, false);
    performers.DeleteSelectedPerformers();

    ASSERT_EQ(pen.GetLines().size(), 1u);
    FormLine& row = *pen.GetLines()[0];
    EXPECT_EQ(row.GetName(), "BullPen 0 Set 1 Subset 0");
    EXPECT_FLOAT_EQ(row.GetPoint(0).y, 8.75f);
    EXPECT_EQ(row.GetNumberOfPerformers(), 2);
    EXPECT_EQ(row.GetDotIndexOfPerformer(gone), -1);
    EXPECT_EQ(pen.GetPlaceName(kept), "BullPen 0 Set 1 Subset 0");
}

TEST_F(BullPenTest, ArchivedRowsReadBack)
{
    BullPen& pen = gui->GetBullPen();
    PerformerGroup group = NewGroup(3);
    pen.InsertGroup(&group);
    std::stringstream archive;
    {
        boost::archive::text_oarchive oa(archive);
        const BullPen& out = pen;
        oa << out;
    }
    BullPen copy;
    {
        boost::archive::text_iarchive ia(archive);
        ia >> copy;
    }
    copy.FinishLoad();
    ASSERT_EQ(copy.GetLines().size(), 1u);
    EXPECT_EQ(copy.GetLines()[0]->GetNumberOfDots(), 3);
    EXPECT_EQ(copy.GetLines()[0]->GetNumberOfPerformers(), 3);
    EXPECT_FLOAT_EQ(copy.GetLines()[0]->GetPoint(0).x, -18.0f);
}

} // namespace
