// The follow-the-leader tool in the program's own main window: opened from its command, key and tool bar button
// with the selection; route points clicked in the field view walk the line after its leader; "Accept Path" is one
// undo step and closing without accepting leaves the drill exactly as it was.

#include "../forms/FormToolFixture.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "frame/MainToolbar.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/motion/ToolFTLPanel.h"
#include "tools/motion/ToolFollowLeader.h"
#include "widgets/myPropertiesButton.h"

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/menu.h>

#include <cmath>

using formtooltest::FormToolFixture;

namespace {

constexpr int kTool = 830;
constexpr float kTolerance = 1e-3f;

class FollowLeaderTest : public FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(16, -1, true, true);
        sets.SetCurrentSetAndCount(2, 0);
        auto inSet = PerformerListSingleton::GetInstance().GetPerformersInSubset(1, 0);
        for (int i = 0; i < inSet->GetCount(); ++i)
            performers.push_back(inSet->GetPerformerAt(i));
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }

    ToolFollowLeader* Leader() const
    {
        return dynamic_cast<ToolFollowLeader*>(ToolSingleton::Instance()->GetCurrentTool());
    }
    ToolFTLPanel* LeaderPanel() const { return Leader() ? dynamic_cast<ToolFTLPanel*>(Leader()->GetPanel()) : nullptr; }
    void Select(std::initializer_list<int> indices)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int i : indices)
            list.SelectPerformer(performers[i]->GetName());
    }
    // The performer's start for the move into set 2, and its new dot there.
    VECTOR3 StartOf(int i) const { return performers[i]->GetPositionAtSubset(1, 0); }
    VECTOR3 DotOf(int i) const { return performers[i]->GetPositionAtSubset(2, 0); }
    // A route point as the field view takes it.
    VECTOR3 ClickRoute(const VECTOR3& p)
    {
        ClickAt(p);
        return Snapped(ToWindow(p));
    }
    void ClickPanel(int id)
    {
        wxWindow* button = LeaderPanel()->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    // Ends point setting and makes the route's first segment straight through the " Line" radio button.
    void FinishStraight()
    {
        ClickPanel(ToolFTLPanel::ID_FINISH);
        wxCommandEvent line(wxEVT_RADIOBUTTON, ToolFTLPanel::ID_LINE);
        line.SetEventObject(LeaderPanel());
        LeaderPanel()->HandleWindowEvent(line);
        EXPECT_EQ(Leader()->GetRoute()->GetSegmentType(0), Bezier::kSegmentLine);
        EXPECT_TRUE(LeaderPanel()->IsLineChosen());
    }
    // Lets the queued tool switch of a panel button happen.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield();
    }
    void CloseTool()
    {
        ToolSingleton::Instance()->SetTool(crv::code::DEFAULT_TOOL);
        Settle();
    }
    // Where a performer k places behind the end of a straight route should stand.
    static VECTOR3 Behind(const VECTOR3& end, const VECTOR3& start, float distance)
    {
        VECTOR3 d(end.x - start.x, end.y - start.y, 0.0f);
        const float length = std::hypot(d.x, d.y);
        return VECTOR3(end.x - d.x / length * distance, end.y - d.y / length * distance, 0.0f);
    }
    static void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    }

    std::vector<std::shared_ptr<Performer>> performers;
};

TEST_F(FollowLeaderTest, OpensFromItsCommandKeyAndButtonWithTheSelection)
{
    wxMenuItem* item = frame->GetMenuBar()->FindItem(kTool);
    ASSERT_NE(item, nullptr);
    std::unique_ptr<wxAcceleratorEntry> key(item->GetAccel());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->GetFlags(), wxACCEL_ALT | wxACCEL_SHIFT);
    EXPECT_EQ(key->GetKeyCode(), 'F');
    wxBitmapButton* button = frame->GetMainToolbar()->GetButtons().at(kTool).button;

    const std::pair<const char*, std::function<void()>> ways[] = {
        { "command", [&] { Command(kTool); } },
        { "key", [&] { Command(item->GetId()); } },
        { "button",
            [&] {
                wxCommandEvent press(wxEVT_BUTTON, kTool);
                press.SetEventObject(button);
                button->HandleWindowEvent(press);
            } },
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        Select({ 0, 1, 2 });
        wxUpdateUIEvent update(kTool);
        update.SetEventObject(button);
        frame->ProcessWindowEvent(update);
        if (update.GetSetEnabled())
            button->Enable(update.GetEnabled());
        EXPECT_TRUE(button->IsEnabled());
        open();
        ASSERT_NE(Leader(), nullptr);
        EXPECT_TRUE(Leader()->HasGroup());
        EXPECT_TRUE(Leader()->IsCreating());
        EXPECT_TRUE(ToolSingleton::Instance()->IsToolBusy());
        // The route starts where the last selected performer, the leader, starts.
        ASSERT_EQ(Leader()->GetRoute()->GetNumberOfNodes(), 1);
        ExpectNear(*Leader()->GetRoute()->GetNodePosition(0), StartOf(2), "route start");
        EXPECT_FALSE(frame->FindWindow("PanelTimeline")->IsEnabled());
        EXPECT_FALSE(LeaderPanel()->GetFinishButton()->IsEnabled());
        CloseTool();
        EXPECT_TRUE(frame->FindWindow("PanelTimeline")->IsEnabled());
    }

    // Without a selection, or in the drill's first subset, the command does nothing.
    PerformerListSingleton::GetInstance().ClearSelection();
    Command(kTool);
    EXPECT_EQ(Leader(), nullptr);
    Select({ 0, 1 });
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    Command(kTool);
    EXPECT_EQ(Leader(), nullptr);
}

TEST_F(FollowLeaderTest, TheLineFollowsTheClickedRouteKeepingItsSpacing)
{
    Select({ 0, 1, 2 });
    Command(kTool);
    ASSERT_NE(Leader(), nullptr);
    const VECTOR3 end = ClickRoute(VECTOR3(StartOf(2).x, StartOf(2).y + 8.0f, 0.0f));
    // The first click adds a curve and makes the route finishable.
    EXPECT_EQ(Leader()->GetRoute()->GetSegmentType(0), Bezier::kSegmentCurve);
    EXPECT_TRUE(LeaderPanel()->GetFinishButton()->IsEnabled());
    FinishStraight();
    ExpectNear(DotOf(2), end, "leader");
    ExpectNear(DotOf(1), Behind(end, StartOf(2), 1.0f), "middle");
    ExpectNear(DotOf(0), Behind(end, StartOf(2), 2.0f), "tail");
    const float walked = performers[2]->GetLengthOfPathForSet(1, 0);
    for (int i : { 0, 1 })
        EXPECT_NEAR(performers[i]->GetLengthOfPathForSet(1, 0), walked, kTolerance) << i;
    // The others keep their dots.
    ExpectNear(DotOf(3), StartOf(3), "not selected");

    // "Reverse Start Pos": the first selected performer leads, and the route starts at its start.
    ClickPanel(ToolFTLPanel::ID_REVERSE_START);
    ExpectNear(*Leader()->GetRoute()->GetNodePosition(0), StartOf(0), "reversed route start");
}

// The route's nodes are picked and dragged in the field view. The leader's start stays put; any other node moves
// and the line with it. A split only adds a node.
TEST_F(FollowLeaderTest, DraggingAndSplittingTheRoute)
{
    Select({ 0, 1, 2 });
    Command(kTool);
    ClickRoute(VECTOR3(StartOf(2).x, StartOf(2).y + 6.0f, 0.0f));
    FinishStraight();
    const VECTOR3 leaderDot = DotOf(2);
    const VECTOR3 target = Snapped(ToWindow(VECTOR3(StartOf(2).x + 3.0f, StartOf(2).y + 6.0f, 0.0f)));
    ToolSingleton& tools = *ToolSingleton::Instance();

    // Pressed and dragged in the field view: the press picks the route's handle under the tool's names.
    PressDragRelease(ToWindow(StartOf(2)), ToWindow(target));
    ExpectNear(*Leader()->GetRoute()->GetNodePosition(0), StartOf(2), "first node stays");
    ExpectNear(DotOf(2), leaderDot, "leader stays");

    PressDragRelease(ToWindow(*Leader()->GetRoute()->GetNodePosition(1)), ToWindow(target));
    EXPECT_EQ(tools.GetPickedNames(), (std::vector<unsigned> { crv::code::FOLLOW_LEADER_TOOL, 0, 1 }));
    ExpectNear(*Leader()->GetRoute()->GetNodePosition(1), target, "dragged node");
    ExpectNear(DotOf(2), target, "leader follows the node");
    ExpectNear(DotOf(1), Behind(target, StartOf(2), 1.0f), "middle follows");

    const VECTOR3 middleDot = DotOf(1);
    ClickPanel(ToolFTLPanel::ID_SPLIT_SEGMENT);
    EXPECT_EQ(Leader()->GetRoute()->GetNumberOfNodes(), 3);
    EXPECT_EQ(LeaderPanel()->GetSegmentBox()->GetCount(), 2u);
    ExpectNear(DotOf(1), middleDot, "not applied by the split");
}

TEST_F(FollowLeaderTest, AcceptingIsOneUndoStepThatRestoresExactly)
{
    // The selection is part of the saved drill: the state before is taken with it.
    Select({ 0, 1, 2 });
    const std::string before = DrillState();
    Command(kTool);
    ClickRoute(VECTOR3(StartOf(2).x + 2.0f, StartOf(2).y + 4.0f, 0.0f));
    ClickRoute(VECTOR3(StartOf(2).x + 6.0f, StartOf(2).y + 5.0f, 0.0f));
    ClickPanel(ToolFTLPanel::ID_FINISH);
    EXPECT_EQ(LeaderPanel()->GetFinishButton()->GetLabel(), "Accept Path");
    EXPECT_FALSE(Leader()->IsCreating());
    ClickPanel(ToolFTLPanel::ID_FINISH);
    Settle();
    EXPECT_EQ(Leader(), nullptr);
    EXPECT_EQ(UndoCount(), 1);
    const std::string after = DrillState();
    ASSERT_FALSE(SameDrill(after, before));

    auto& undo = UndoSingleton::GetInstance();
    undo.Undo();
    EXPECT_TRUE(SameDrill(DrillState(), before));
    undo.Redo();
    EXPECT_TRUE(SameDrill(DrillState(), after));
    undo.Undo();
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

// A move into a later subset: a member that does not walk that subset is given it, and the undo takes it away.
TEST_F(FollowLeaderTest, AMemberWithoutTheSubsetGetsItUntilTheUndo)
{
    ASSERT_TRUE(frame->InsertSubsetAtCount(2, 1, 8));
    PerformerGroup without;
    without.Insert(performers[0]);
    PerformerListSingleton::GetInstance().RemoveFromSubset(without, 2, 1);
    ASSERT_FALSE(performers[0]->HasSubset(2, 1));
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(2, 1, 0);
    UndoSingleton::GetInstance().Clear();
    Select({ 0, 1, 2 });
    const std::string before = DrillState();

    Command(kTool);
    ASSERT_NE(Leader(), nullptr);
    EXPECT_TRUE(performers[0]->HasSubset(2, 1));
    const VECTOR3 leaderStart = performers[2]->GetPositionAtSubset(2, 0);
    ExpectNear(*Leader()->GetRoute()->GetNodePosition(0), leaderStart, "route start");
    const VECTOR3 end = ClickRoute(VECTOR3(leaderStart.x + 4.0f, leaderStart.y, 0.0f));
    ClickPanel(ToolFTLPanel::ID_FINISH);
    ClickPanel(ToolFTLPanel::ID_FINISH);
    Settle();
    ASSERT_EQ(Leader(), nullptr);
    EXPECT_TRUE(performers[0]->HasSubset(2, 1));
    ExpectNear(performers[2]->GetPositionAtSubset(2, 1), end, "leader");

    UndoSingleton::GetInstance().Undo();
    EXPECT_FALSE(performers[0]->HasSubset(2, 1));
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(FollowLeaderTest, ClosingWithoutAcceptingLeavesTheDrillAsItWas)
{
    const std::pair<const char*, std::function<void()>> closings[] = {
        { "cancel",
            [&] {
                ClickPanel(ToolFTLPanel::ID_FINISH);
                ClickPanel(ToolFTLPanel::ID_CANCEL);
                Settle();
            } },
        { "another tool while clicking", [&] { Command(crv::code::FORM_LINE_TOOL); } },
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        Select({ 1, 3, 4 });
        const std::string before = DrillState();
        Command(kTool);
        // The selection's own handles hide while the route is the thing to drag.
        EXPECT_FALSE(PerformerListSingleton::GetInstance().AreSelectionWidgetsShown());
        ClickRoute(VECTOR3(StartOf(4).x, StartOf(4).y + 6.0f, 0.0f));
        ClickRoute(VECTOR3(StartOf(4).x + 3.0f, StartOf(4).y + 7.0f, 0.0f));
        ASSERT_FALSE(SameDrill(DrillState(), before));
        close();
        EXPECT_EQ(Leader(), nullptr);
        EXPECT_TRUE(PerformerListSingleton::GetInstance().AreSelectionWidgetsShown());
        EXPECT_TRUE(SameDrill(DrillState(), before));
        EXPECT_EQ(UndoCount(), 0);
        CloseTool();
    }
}

// A member that is gone shifts nobody: the rest still follow the performer before them.
TEST_F(FollowLeaderTest, WithADeletedMemberEveryPerformerFollowsItsOwnPredecessor)
{
    Select({ 0, 1, 2, 3 });
    Command(kTool);
    ASSERT_NE(Leader(), nullptr);
    PerformerListSingleton::GetInstance().DeletePerformer(performers[1]->GetName());
    const VECTOR3 end = ClickRoute(VECTOR3(StartOf(3).x, StartOf(3).y + 8.0f, 0.0f));
    FinishStraight();
    ExpectNear(DotOf(3), end, "leader");
    ExpectNear(DotOf(2), Behind(end, StartOf(3), 1.0f), "behind the leader");
    ExpectNear(DotOf(0), Behind(end, StartOf(3), 3.0f), "tail, behind the gap");
}

TEST_F(FollowLeaderTest, PanelWithARouteOnTheField)
{
    Select({ 0, 1, 2, 3, 4 });
    Command(kTool);
    ClickRoute(VECTOR3(StartOf(4).x + 2.0f, StartOf(4).y + 3.0f, 0.0f));
    ClickRoute(VECTOR3(StartOf(4).x + 1.0f, StartOf(4).y + 7.0f, 0.0f));
    ClickPanel(ToolFTLPanel::ID_FINISH);
    // Editing: both sections on, one combo item per segment.
    EXPECT_EQ(LeaderPanel()->GetSegmentBox()->GetCount(), 2u);
    EXPECT_TRUE(LeaderPanel()->IsCurveChosen());
    Screenshot("follow_leader_panel");
}

} // namespace
