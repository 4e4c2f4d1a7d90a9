// What the field model gives the drill model and the motion paths through the field port: a bull-pen performer's
// place, the shared path drawer, the canvas symbols and the grid, and the plain answers once the canvas is gone.

#include "field/BullPen.h"
#include "field/FieldTestSupport.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"

namespace {

class FieldWiringTest : public fieldtest::CanvasTest {
protected:
    void SetUp() override
    {
        fieldtest::CanvasTest::SetUp();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        for (int s = 1; s <= 2; ++s)
            DrillSetListSingleton::GetInstance().AddNewSet(8, s, false, true);
    }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        fieldtest::CanvasTest::TearDown();
    }
    crv::ports::FieldPort& field = crv::ports::Field();
};

TEST_F(FieldWiringTest, APerformerInTheBullPenIsOnItsRowInEverySet)
{
    PerformerListSingleton& list = PerformerListSingleton::GetInstance();
    PerformerGroup group;
    group.Insert(list.AddPerformer(0.0f, -3.0f));
    const auto outside = list.AddPerformer(1.0f, -3.0f);
    gui->GetBullPen().InsertGroup(&group);
    const auto inside = group.GetPerformerAt(0);
    EXPECT_EQ(inside->GetFormName(1, 0), "BullPen 0 Set 1 Subset 0");
    EXPECT_EQ(inside->GetFormName(2, 0), "BullPen 0 Set 1 Subset 0");
    EXPECT_EQ(field.GetBullPenPlaceName(outside->GetName()), "");
}

TEST_F(FieldWiringTest, WithoutTheCanvasThePortAnswersPlainly)
{
    EXPECT_EQ(field.GetBezierRenderer(), &gui->GetBezierRenderer()) << "motion paths share the canvas's drawer";
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 0.75f);
    Gui::DestroyInstance();
    gui = nullptr;
    EXPECT_EQ(field.GetBezierRenderer(), nullptr);
    EXPECT_FLOAT_EQ(field.GetRotateHandleLength(), 1.0f);
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(0), 1.875f);
    EXPECT_FLOAT_EQ(field.SnapToGrid(VECTOR3(0.29f, -7.72f, 1.0f)).x, 0.29f);
    EXPECT_EQ(field.GetBullPenPlaceName("1"), "");
    field.CreateGrid(); // nothing to rebuild
    EXPECT_FALSE(Gui::HasInstance()) << "asking makes no canvas";
}

} // namespace
