// The rotate path, ordering, revert and switch performers tools in the program's own main window: each opens from
// its command with the selection; the rotation previews live, is one undo step when performed and leaves the
// drill exactly as it was when cancelled, also after a second start; reverts and switches undo to the same bytes.

#include "SetPathToolsFixture.h"
#include "forms/WidgetRotate.h"
#include "foundation/Codes.h"
#include "motion/MORotate.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/motion/RotatePathRules.h"
#include "tools/motion/ToolOPanel.h"
#include "tools/motion/ToolOrdering.h"
#include "tools/motion/ToolRPPanel.h"
#include "tools/motion/ToolRPanel.h"
#include "tools/motion/ToolRevert.h"
#include "tools/motion/ToolRotatePath.h"
#include "tools/motion/ToolSwPPanel.h"
#include "tools/motion/ToolSwitchPerformer.h"
#include "undo/UndoModelOps.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/accel.h>
#include <wx/listbox.h>
#include <wx/menu.h>

namespace {

using setpathtest::SetPathToolsFixture;

std::vector<std::string> SelectionNames()
{
    return PerformerListSingleton::GetInstance().GetSelectionGroup(true)->GetMemberNames();
}

using SetPathCommandsTest = SetPathToolsFixture;

TEST_F(SetPathCommandsTest, EachToolOpensFromItsMenuItemAndKey)
{
    struct Row {
        int command;
        int tool;
        int flags;
        int key;
    };
    const Row rows[] = {
        { crv::code::SET_PROPERTIES_TOOL, crv::code::SET_PROPERTIES_TOOL, wxACCEL_CTRL, '5' },
        { crv::code::ORDERING_TOOL, crv::code::ORDERING_TOOL, wxACCEL_CTRL, '4' },
        { crv::code::CMD_REVERT_PERFORMER, crv::code::REVERT_TOOL, wxACCEL_CTRL, 'R' },
        { crv::code::SWITCH_PERFORMER_TOOL, crv::code::SWITCH_PERFORMER_TOOL, wxACCEL_CTRL, '7' },
        { crv::code::ROTATE_PATH_TOOL, crv::code::ROTATE_PATH_TOOL, wxACCEL_ALT | wxACCEL_SHIFT, 'R' },
    };
    Select({ 0, 1 });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(row.command);
        ASSERT_NE(item, nullptr);
        std::unique_ptr<wxAcceleratorEntry> key(item->GetAccel());
        ASSERT_TRUE(key);
        EXPECT_EQ(key->GetFlags(), row.flags);
        EXPECT_EQ(key->GetKeyCode(), row.key);
        Command(item->GetId());
        EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), row.tool);
        ASSERT_NE(ToolSingleton::Instance()->GetCurrentTool()->GetPanel(), nullptr);
        CloseTool();
    }
}

class RotatePathTest : public SetPathToolsFixture {
protected:
    ToolRotatePath* Rotate() const { return Current<ToolRotatePath>(); }
    ToolRPPanel* RotatePanel() const { return PanelOf<ToolRPPanel>(); }
    bool TimelineEnabled() const { return frame->FindWindow("PanelTimeline")->IsEnabled(); }
    // Every selected performer stands in set 2 where it stood in set 1.
    void ExpectOnPreviousPositions(std::initializer_list<int> members)
    {
        for (int i : members)
            ExpectAt(performers[i]->GetPositionAtSubset(2, 0), -3.0f + static_cast<float>(i), -3.0f, "previous");
    }
};

TEST_F(RotatePathTest, PreviewFollowsTheAngleAndCancelLeavesTheDrillExactly)
{
    Select({ 0, 1, 4 });
    const std::string before = DrillState();
    Command(crv::code::ROTATE_PATH_TOOL);
    ASSERT_NE(Rotate(), nullptr);
    EXPECT_TRUE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_FALSE(TimelineEnabled());
    EXPECT_EQ(Rotate()->GetPreviews().size(), 3u);
    ExpectOnPreviousPositions({ 0, 1, 4 });
    EXPECT_EQ(RotatePanel()->GetRotationSpin()->GetValue(), 0);
    // The centre of the box around x = -3, -2, 1 on y = -3.
    ExpectAt(
        VECTOR3(Rotate()->GetHandle().GetCenter().x, Rotate()->GetHandle().GetCenter().y, 0), -1.0f, -3.0f, "centre");

    TypeInto(RotatePanel()->GetRotationSpin(), "90");
    for (int i : { 0, 1, 4 }) {
        const VECTOR3 start(-3.0f + static_cast<float>(i), -3.0f, 0.0f);
        const VECTOR3 end = crv::misc::ArcEnd(start, VECTOR3(-1.0f, -3.0f, 0.0f), 90.0f);
        ExpectAt(performers[i]->GetPositionAtSubset(2, 0), end.x, end.y, "turned 90");
    }
    Shot("rotate-path-panel");

    // The command again starts over: one preview per member, everybody back on the previous positions.
    Command(crv::code::ROTATE_PATH_TOOL);
    EXPECT_EQ(Rotate()->GetPreviews().size(), 3u);
    ExpectOnPreviousPositions({ 0, 1, 4 });
    EXPECT_EQ(RotatePanel()->GetRotationSpin()->GetValue(), 0);
    TypeInto(RotatePanel()->GetRotationSpin(), "-45");

    CloseTool();
    EXPECT_TRUE(TimelineEnabled());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(RotatePathTest, PerformingIsOneUndoStepThatGivesTheArcsAsPaths)
{
    Select({ 2, 3 });
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(2, 5);
    Command(crv::code::ROTATE_PATH_TOOL);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetCurrentCount(), 0) << "opened at the subset's start";
    const std::string before = [&] {
        // The drill as it stood before the preview moved anybody.
        CloseTool();
        const std::string state = DrillState();
        Command(crv::code::ROTATE_PATH_TOOL);
        return state;
    }();
    TypeInto(RotatePanel()->GetRotationSpin(), "180");
    ClickId(RotatePanel(), ToolRPPanel::ID_PERFORM);
    Settle();
    EXPECT_EQ(Rotate(), nullptr) << "performing closes the tool";
    EXPECT_TRUE(TimelineEnabled());
    EXPECT_EQ(UndoCount(), 1);
    for (int i : { 2, 3 }) {
        MotionControl* motion = crv::misc::MotionOf(*performers[i], 1);
        ASSERT_NE(motion, nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<MORotate>(motion->GetMOForSubset(0)), nullptr) << i;
    }
    // About the centre (-0.5, -3) the two change places.
    ExpectAt(performers[2]->GetPositionAtSubset(2, 0), 0.0f, -3.0f, "turned half way round");
    ExpectAt(performers[3]->GetPositionAtSubset(2, 0), -1.0f, -3.0f, "turned half way round");
    ExpectLastStepUndoneExactly(before);
}

TEST_F(RotatePathTest, DraggingTheHandleTurnsAndDraggingTheCentreMovesTheRotation)
{
    Select({ 1, 3 });
    Command(crv::code::ROTATE_PATH_TOOL);
    ASSERT_NE(Rotate(), nullptr);
    auto drag = [](unsigned name, float x, float y) {
        const unsigned names[] = { crv::code::PICK_TOOL, crv::code::ROTATE_PATH_TOOL, name };
        ToolSingleton::Instance()->SetSelection(3, names);
        ToolSingleton::Instance()->OnMouseMotion(x, y);
    };
    // The centre lies at (-1, -3); the handle straight towards +x of it is 90 degrees.
    drag(WidgetRotate::NAME_HANDLE, 3.0f, -3.0f);
    EXPECT_NEAR(Rotate()->GetHandle().GetAngle(), 90.0, 1e-6);
    EXPECT_EQ(RotatePanel()->GetRotationSpin()->GetValue(), 90);
    ExpectAt(performers[1]->GetPositionAtSubset(2, 0), -1.0f, -4.0f, "turned about the centre");
    ExpectAt(performers[3]->GetPositionAtSubset(2, 0), -1.0f, -2.0f, "turned about the centre");

    // The centre goes to the grid point nearest the drag.
    drag(WidgetRotate::NAME_CENTER, 0.0f, -3.0f);
    const VECTOR3 centre = Gui::GetInstance()->SnapToGrid(VECTOR3(0.0f, -3.0f, 0.0f));
    ExpectAt(VECTOR3(Rotate()->GetHandle().GetCenter().x, Rotate()->GetHandle().GetCenter().y, 0), centre.x, centre.y,
        "centre moved");
    const VECTOR3 end = crv::misc::ArcEnd(VECTOR3(-2.0f, -3.0f, 0.0f), centre, 90.0f);
    ExpectAt(performers[1]->GetPositionAtSubset(2, 0), end.x, end.y, "the same angle about the new centre");
    EXPECT_NEAR(Rotate()->GetHandle().GetAngle(), 90.0, 1e-6);
}

TEST_F(RotatePathTest, TheCommandNeedsASelectionAndAnEarlierPosition)
{
    Command(crv::code::ROTATE_PATH_TOOL);
    EXPECT_EQ(Rotate(), nullptr) << "nothing selected";
    Select({ 0 });
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    Command(crv::code::ROTATE_PATH_TOOL);
    EXPECT_EQ(Rotate(), nullptr) << "nothing before set 1";
}

class OrderingTest : public SetPathToolsFixture {
protected:
    ToolOPanel* Order() const { return PanelOf<ToolOPanel>(); }
    void ChooseEntry(int index)
    {
        Order()->GetList()->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, Order()->GetList()->GetId());
        event.SetEventObject(Order()->GetList());
        event.SetInt(index);
        Order()->GetList()->HandleWindowEvent(event);
    }
    void SlideTo(int value)
    {
        wxSkinSlider* slider = Order()->GetSlider();
        slider->SetValue(value);
        wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
        event.SetEventObject(slider);
        event.SetInt(value);
        slider->HandleWindowEvent(event);
    }
    std::vector<std::string> Names(std::initializer_list<int> indices) const
    {
        std::vector<std::string> names;
        for (int i : indices)
            names.push_back(performers[i]->GetName());
        return names;
    }
};

TEST_F(OrderingTest, ListFollowsTheSelectionAndEveryChangeReordersIt)
{
    Select({ 4, 0, 3, 1, 2 });
    Command(crv::code::ORDERING_TOOL);
    ASSERT_NE(Current<ToolOrdering>(), nullptr);
    ASSERT_EQ(Order()->GetList()->GetCount(), 5u);
    EXPECT_FALSE(Order()->GetMoveUpButton()->IsEnabled()) << "nothing chosen";

    ChooseEntry(2);
    ClickOn(Order()->GetMoveUpButton());
    EXPECT_EQ(SelectionNames(), Names({ 4, 3, 0, 1, 2 }));
    EXPECT_EQ(Order()->GetList()->GetSelection(), 1) << "the choice follows the performer";
    EXPECT_TRUE(Order()->GetMoveUpButton()->IsEnabled());
    ClickOn(Order()->GetMoveUpButton());
    EXPECT_FALSE(Order()->GetMoveUpButton()->IsEnabled());

    ClickOn(Order()->GetOrderButton(1));
    EXPECT_EQ(SelectionNames(), Names({ 0, 1, 2, 3, 4 })) << "sorted by x";
    ClickOn(Order()->GetOrderButton(5));
    EXPECT_EQ(SelectionNames(), Names({ 0, 2, 4, 3, 1 })) << "A-B loop";
    SlideTo(2);
    EXPECT_EQ(SelectionNames(), Names({ 4, 3, 1, 0, 2 }));
    SlideTo(1);
    EXPECT_EQ(SelectionNames(), Names({ 2, 4, 3, 1, 0 }));
    Shot("ordering-panel");

    ChooseEntry(0);
    ClickOn(Order()->GetRemoveButton());
    EXPECT_EQ(SelectionNames(), Names({ 4, 3, 1, 0 }));
    EXPECT_FALSE(performers[2]->IsSelected());
    EXPECT_FALSE(Order()->GetRemoveButton()->IsEnabled());
    EXPECT_EQ(UndoCount(), 0) << "order changes are no undo steps";

    PerformerListSingleton::GetInstance().ClearSelection();
    Order()->UpdateToolDisplay();
    EXPECT_EQ(Order()->GetList()->GetCount(), 0u);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Order()->GetOrderButton(i)->IsEnabled()) << i;
}

// The list shows the selection's names in its order after every change, also one that keeps the count (a sort), and
// a refresh that changes nothing leaves what it shows, with the chosen name still chosen.
TEST_F(OrderingTest, ListShowsTheNamesInTheSelectionsOrder)
{
    auto listed = [this] {
        std::vector<std::string> names;
        for (const wxString& name : Order()->GetList()->GetStrings())
            names.push_back(name.utf8_string());
        return names;
    };
    Select({ 4, 0, 3, 1, 2 });
    Command(crv::code::ORDERING_TOOL);
    ASSERT_NE(Current<ToolOrdering>(), nullptr);
    EXPECT_EQ(listed(), Names({ 4, 0, 3, 1, 2 }));

    ChooseEntry(1);
    EXPECT_EQ(listed(), Names({ 4, 0, 3, 1, 2 }));
    EXPECT_EQ(Order()->GetList()->GetStringSelection().utf8_string(), performers[0]->GetName());
    ClickOn(Order()->GetMoveDownButton());
    EXPECT_EQ(listed(), Names({ 4, 3, 0, 1, 2 }));
    EXPECT_EQ(Order()->GetList()->GetSelection(), 2);
    Order()->UpdateToolDisplay();
    EXPECT_EQ(listed(), Names({ 4, 3, 0, 1, 2 }));
    EXPECT_EQ(Order()->GetList()->GetSelection(), 2) << "an unchanged list keeps the choice";

    ClickOn(Order()->GetOrderButton(1));
    EXPECT_EQ(listed(), Names({ 0, 1, 2, 3, 4 })) << "sorted by x";
    ClickOn(Order()->GetOrderButton(3));
    Order()->UpdateToolDisplay();
    EXPECT_EQ(listed(), Names({ 4, 3, 2, 1, 0 })) << "reversed, shown at the next refresh";
}

class RevertTest : public SetPathToolsFixture {
protected:
    ToolRPanel* Revert() const { return PanelOf<ToolRPanel>(); }
};

TEST_F(RevertTest, SkipOverGivesTheTargetsPositionsAndUndoesExactly)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(3, 0);
    Select({ 0, 1 });
    Command(crv::code::CMD_REVERT_PERFORMER);
    ASSERT_NE(Current<ToolRevert>(), nullptr);
    EXPECT_EQ(Revert()->GetTargetSet(), 2);
    EXPECT_EQ(Revert()->GetTargetText()->GetLabel(), "Set 2");
    EXPECT_TRUE(Revert()->GetStepThroughRadio()->GetValue());
    EXPECT_TRUE(Revert()->GetPerformButton()->IsEnabled());
    ClickId(Revert(), ToolRPanel::ID_PREVIOUS);
    EXPECT_EQ(Revert()->GetTargetSet(), 1);
    EXPECT_EQ(crv::TimelineModel::GetInstance().GetCountRange().GetStart().GetSet(), 1);
    Shot("revert-panel");

    Choose(Revert()->GetSkipOverRadio());
    const std::string before = DrillState();
    ClickId(Revert(), ToolRPanel::ID_PERFORM);
    Settle();
    EXPECT_EQ(Current<ToolRevert>(), nullptr) << "a revert closes the tool";
    for (int i : { 0, 1 }) {
        ExpectAt(performers[i]->GetPositionAtSubset(3, 0), -3.0f + static_cast<float>(i), -3.0f, "set 1's place");
        ExpectAt(performers[i]->GetPositionAtSubset(2, 0), -3.0f + static_cast<float>(i), -1.0f, "set 2 kept");
    }
    ExpectAt(performers[2]->GetPositionAtSubset(3, 0), -1.0f, 1.0f, "not selected");
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(RevertTest, StepThroughCarriesTheTargetOverEverySubsetBetween)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(3, 0);
    Select({ 5 });
    Command(crv::code::CMD_REVERT_PERFORMER);
    ClickId(Revert(), ToolRPanel::ID_PREVIOUS);
    const std::string before = DrillState();
    ClickId(Revert(), ToolRPanel::ID_PERFORM);
    Settle();
    for (int s : { 2, 3 })
        ExpectAt(performers[5]->GetPositionAtSubset(s, 0), 2.0f, -3.0f, "set " + std::to_string(s));
    ExpectLastStepUndoneExactly(before);
}

TEST_F(RevertTest, ASubsetTargetIsShownWithItsSuffix)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    ASSERT_EQ(sets.SplitSubsetAtCount(2, 8), 1);
    sets.SetCurrentSetAndCount(3, 0);
    Select({ 0 });
    Command(crv::code::CMD_REVERT_PERFORMER);
    EXPECT_EQ(Revert()->GetTargetSet(), 2);
    EXPECT_EQ(Revert()->GetTargetSubset(), 1);
    EXPECT_EQ(Revert()->GetTargetText()->GetLabel(), "Set 2" + sets.GetSubsetSuffix(2, 1, true));
    EXPECT_NE(sets.GetSubsetSuffix(2, 1, true), "");
}

TEST_F(RevertTest, AtTheFirstSubsetThereIsNothingToRevertTo)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    Select({ 0 });
    Command(crv::code::CMD_REVERT_PERFORMER);
    ASSERT_NE(Revert(), nullptr);
    EXPECT_EQ(Revert()->GetTargetSet(), 1);
    EXPECT_FALSE(Revert()->GetPerformButton()->IsEnabled());
}

class SwitchTest : public SetPathToolsFixture {
protected:
    ToolSwPPanel* Switch() const { return PanelOf<ToolSwPPanel>(); }
};

TEST_F(SwitchTest, TwoPerformersSwapOverTheSpanAndUndoSwapsBack)
{
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    Select({ 0, 3 });
    Command(crv::code::SWITCH_PERFORMER_TOOL);
    ASSERT_NE(Current<ToolSwitchPerformer>(), nullptr);
    EXPECT_EQ(Switch()->GetFromText()->GetLabel(), "Set 1");
    EXPECT_EQ(Switch()->GetUntilText()->GetLabel(), "Set 2") << "Until starts on the next subset";
    EXPECT_EQ(Switch()->GetRotationSpin()->GetMax(), 1);
    EXPECT_TRUE(Switch()->GetPerformButton()->IsEnabled());
    ClickId(Switch(), ToolSwPPanel::ID_NEXT);
    EXPECT_EQ(Switch()->GetUntilSet(), 3);
    Shot("switch-performers-panel");

    const std::string before = DrillState();
    ClickId(Switch(), ToolSwPPanel::ID_PERFORM);
    EXPECT_NE(Current<ToolSwitchPerformer>(), nullptr) << "the tool stays open";
    for (int s : { 1, 2, 3 }) {
        ExpectAt(performers[0]->GetPositionAtSubset(s, 0), 0.0f, -3.0f + 2.0f * (s - 1), "0 takes 3's places");
        ExpectAt(performers[3]->GetPositionAtSubset(s, 0), -3.0f, -3.0f + 2.0f * (s - 1), "3 takes 0's places");
    }
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SwitchTest, ARotationLeftFromALargerSelectionIsKeptInRange)
{
    Select({ 0, 1, 2, 3 });
    Command(crv::code::SWITCH_PERFORMER_TOOL);
    TypeInto(Switch()->GetRotationSpin(), "3");
    EXPECT_EQ(Switch()->GetRotationSpin()->GetValue(), 3);
    Select({ 0, 1, 2 });
    Switch()->UpdateToolDisplay();
    EXPECT_EQ(Switch()->GetRotationSpin()->GetMax(), 2);
    EXPECT_EQ(Switch()->GetRotationSpin()->GetValue(), 3) << "narrowing keeps the value";
    ClickId(Switch(), ToolSwPPanel::ID_PERFORM);
    // Rotated by 2: 0 takes 2's places, 1 takes 0's, 2 takes 1's.
    ExpectAt(performers[0]->GetPositionAtSubset(2, 0), -1.0f, -1.0f, "0 takes 2's dot");
    ExpectAt(performers[1]->GetPositionAtSubset(2, 0), -3.0f, -1.0f, "1 takes 0's dot");

    Select({ 4 });
    Switch()->UpdateToolDisplay();
    EXPECT_FALSE(Switch()->GetPerformButton()->IsEnabled());
    EXPECT_FALSE(Switch()->GetRotationSpin()->IsEnabled());
    EXPECT_EQ(Switch()->GetRotationSpin()->GetMax(), 1);
    const int steps = UndoCount();
    ClickId(Switch(), ToolSwPPanel::ID_PERFORM);
    EXPECT_EQ(UndoCount(), steps) << "one performer: nothing to switch";
}

} // namespace
