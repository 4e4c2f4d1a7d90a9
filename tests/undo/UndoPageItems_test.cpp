// Undo of the page's text boxes, and the halt flags of printed pages.

#include "UndoFixture.h"

#include "model/Subset.h"
#include "undo/UADrillTextCtrl.h"

namespace {

class UndoPageItemsTest : public undotest::UndoFixture {
protected:
    Subset& Page() { return *Sets().GetSubset(1, 0); }
    DrillTextCtrlObj MakeBox(const wxString& text)
    {
        DrillTextCtrlObj box(true);
        box.SetCorners(VECTOR2(3, 3), VECTOR2(1, 1));
        box.SetText(text);
        return box;
    }
};

} // namespace

TEST_F(UndoPageItemsTest, AddingAndRemovingABoxUndoesAndRedoes)
{
    UndoSingleton& undo = UndoSingleton::GetInstance();
    const int id = Page().AddTextCtrl(MakeBox("hold")).GetId();
    undo.AddUndo(std::make_unique<UADrillTextCtrl>(*Page().FindTextCtrl(id), 1, 0, true, true));
    undo.Undo();
    EXPECT_EQ(Page().FindTextCtrl(id), nullptr);
    undo.Redo();
    ASSERT_NE(Page().FindTextCtrl(id), nullptr);
    EXPECT_EQ(Page().FindTextCtrl(id)->GetText(), "hold");

    // A removal recorded after the fact puts the box back with its text.
    undo.AddUndo(std::make_unique<UADrillTextCtrl>(*Page().FindTextCtrl(id), CountPosition(1, 0, 0), true, false));
    Page().RemoveTextCtrl(id);
    undo.Undo();
    ASSERT_NE(Page().FindTextCtrl(id), nullptr);
    EXPECT_EQ(Page().FindTextCtrl(id)->GetText(), "hold");
    undo.Redo();
    EXPECT_EQ(Page().FindTextCtrl(id), nullptr);
}

TEST_F(UndoPageItemsTest, AChangeSwapsTheBoxsSettingsAndTextBothWays)
{
    UndoSingleton& undo = UndoSingleton::GetInstance();
    Page().AddTextCtrl(MakeBox("other"));
    DrillTextCtrlObj& box = Page().AddTextCtrl(MakeBox("before"));
    const int id = box.GetId();
    undo.AddUndo(std::make_unique<UADrillTextCtrl>(box, 1, 0, false, true));
    box.SetCorners(VECTOR2(9, 9), VECTOR2(5, 5));
    box.SetText("after");
    undo.Undo();
    DrillTextCtrlObj* live = Page().FindTextCtrl(id);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetText(), "before");
    EXPECT_FLOAT_EQ(live->GetCornerA().x, 3.0f);
    undo.Redo();
    EXPECT_EQ(live->GetText(), "after");
    EXPECT_FLOAT_EQ(live->GetCornerA().x, 9.0f);
    // The other box is untouched.
    EXPECT_EQ(Page().GetTextCtrlList().front().GetText(), "other");
}

TEST_F(UndoPageItemsTest, PrintFlagsCoverTheLastSetButLeaveTheFinalSubset)
{
    // Set 3 (the last) has two subsets; nobody moves in its first, so that page is a halt.
    for (const auto& p : Performers().GetPerformerList())
        p->SetPosition(p->GetPositionAtSubset(3, 0), 3, 1);
    Sets().GetSubset(3, 1)->SetHalt(false);
    Sets().UpdateSubsetPrintFlags();
    EXPECT_TRUE(Sets().GetSubset(3, 0)->IsHalt());
    EXPECT_FALSE(Sets().GetSubset(3, 1)->IsHalt());
    // Set 1 moves on to set 2: its page prints.
    EXPECT_FALSE(Sets().GetSubset(1, 0)->IsHalt());
}
