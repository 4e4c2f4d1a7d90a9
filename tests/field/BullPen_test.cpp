// The bull pen: rows of waiting performers beyond the back sideline, in every set, and its archived form.

#include "field/BullPen.h"
#include "field/FieldTestSupport.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"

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
