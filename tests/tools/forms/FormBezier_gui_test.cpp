// The multi-curve form tool in the program's own main window: its command opens it, clicks in the field view set
// the nodes of a new curve (the tool is busy meanwhile), the panel finishes and edits the curve, and a curve that
// is never finished leaves neither a form nor an undo step behind.

#include "FormToolFixture.h"
#include "forms/FormBezier.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/forms/ToolBezPanel.h"
#include "tools/forms/ToolFormBezier.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"

#include <wx/combobox.h>
#include <wx/menu.h>

using formtooltest::FormToolFixture;

namespace {

constexpr int kCurveTool = 810;
constexpr int kDotsLock = 539;
constexpr int kIntervalLock = 541;
constexpr int kFinish = ToolFormPanel::ID_CREATE_NEW_FORM;

class CurveToolTest : public FormToolFixture {
protected:
    ToolFormBezier* CurveTool() const
    {
        return dynamic_cast<ToolFormBezier*>(ToolSingleton::Instance()->GetCurrentTool());
    }
    ToolBezPanel* CurvePanel() const { return CurveTool() ? CurveTool()->GetBezPanel() : nullptr; }
    std::shared_ptr<FormBezier> Curve() const
    {
        return CurveTool() ? std::dynamic_pointer_cast<FormBezier>(CurveTool()->GetForm()) : nullptr;
    }
    // Opens the tool by its command, sets a node at each point and finishes the curve from the panel.
    std::shared_ptr<FormBezier> Draw(const std::vector<VECTOR3>& points)
    {
        Command(kCurveTool);
        for (const VECTOR3& p : points)
            ClickAt(p);
        Click(kFinish);
        return Curve();
    }
    wxString FinishLabel() const { return Panel()->GetControl(kFinish)->GetLabel(); }
    bool Enabled(int id) const { return Panel()->GetControl(id)->IsEnabled(); }
    void SelectSegment(int index)
    {
        wxComboBox* list = CurvePanel()->GetSegmentList();
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, ToolBezPanel::ID_SEGMENT_LIST);
        event.SetEventObject(list);
        event.SetInt(index);
        list->HandleWindowEvent(event);
    }
    void ChooseKind(mySkinRadioButton* radio)
    {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetRadioButton()->GetId());
        event.SetEventObject(radio->GetRadioButton());
        radio->GetRadioButton()->HandleWindowEvent(event);
    }
    void ToggleAutoAdjust()
    {
        mySkinCheckBox* box = CurvePanel()->GetAutoAdjust();
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, ToolBezPanel::ID_AUTO_ADJUST);
        event.SetEventObject(box->GetCheckBox());
        event.SetInt(box->GetValue() ? 1 : 0);
        box->GetCheckBox()->HandleWindowEvent(event);
    }
    std::vector<std::string> SegmentItems() const
    {
        std::vector<std::string> items;
        for (unsigned i = 0; i < CurvePanel()->GetSegmentList()->GetCount(); ++i)
            items.push_back(CurvePanel()->GetSegmentList()->GetString(i).ToStdString());
        return items;
    }
};

void ExpectAt(const VECTOR3& p, const VECTOR3& q)
{
    EXPECT_NEAR(p.x, q.x, 1e-4);
    EXPECT_NEAR(p.y, q.y, 1e-4);
}

} // namespace

TEST_F(CurveToolTest, ClicksSetNodesWhileTheToolIsBusyAndTheFinishButtonGivesTheCurveTenDots)
{
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_NE(frame->GetMenuBar()->FindItem(kCurveTool), nullptr);
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(kCurveTool)->IsEnabled()) << "the command's tool is in the program";
    Command(kCurveTool);
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kCurveTool));
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), 1102);
    ASSERT_NE(CurveTool(), nullptr);
    EXPECT_TRUE(CurveTool()->IsCreating());
    EXPECT_TRUE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_EQ(FinishLabel(), "Finish Setting Points");
    EXPECT_FALSE(Enabled(kFinish)) << "the curve cannot be finished before it has two nodes";
    EXPECT_EQ(FormCount(), 0) << "the curve joins the drill at its first click";

    const std::vector<VECTOR3> points = { { -2.13f, 1.07f, 0 }, { 0.38f, 2.61f, 0 }, { 2.52f, 0.94f, 0 } };
    const std::vector<wxPoint> at = { ToWindow(points[0]), ToWindow(points[1]), ToWindow(points[2]) };
    Press(at[0]);
    Release(at[0]);
    ASSERT_EQ(FormCount(), 1);
    std::shared_ptr<FormBezier> curve = std::dynamic_pointer_cast<FormBezier>(FormAt(0));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve, Curve());
    EXPECT_EQ(curve->GetName(), "Form 1 Set 1 Subset 0");
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 1);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(Enabled(ToolFormPanel::ID_DELETE_FORM));
    // Holding the button and moving does not move the new node.
    Press(at[1]);
    DragTo(ToWindow(VECTOR3(1.5f, -2.0f, 0)));
    Release(ToWindow(VECTOR3(1.5f, -2.0f, 0)));
    Press(at[2]);
    Release(at[2]);
    ASSERT_EQ(curve->GetBezier()->GetNumberOfNodes(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectAt(*curve->GetBezier()->GetNodePosition(i), Snapped(at[i]));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(UndoCount(), 0) << "later clicks record nothing either";
    EXPECT_TRUE(Enabled(kFinish));
    EXPECT_TRUE(Enabled(ToolFormPanel::ID_DELETE_FORM));
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(1), Bezier::kSegmentCurve);

    // Busy: the set and count stay, playback does not start.
    EXPECT_FALSE(DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0));
    PerformerListSingleton::GetInstance().StartPlayback();
    EXPECT_FALSE(PerformerListSingleton::GetInstance().IsPlaying());

    curve->SetInterval(40.0f);
    Click(kFinish);
    EXPECT_FALSE(CurveTool()->IsCreating());
    EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_EQ(FinishLabel(), "Create New Form");
    EXPECT_EQ(curve->GetNumberOfDots(), 10) << "whatever its interval was";
    EXPECT_EQ(curve->GetDotCount(), 10);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(0), Bezier::kSegmentCurve);
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(1), Bezier::kSegmentCurve);
    EXPECT_TRUE(curve->IsSelected());
    EXPECT_EQ(curve->GetBezier()->GetState(), Bezier::kStateEdit);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    EXPECT_EQ(IntShown(ToolFormPanel::ID_NUMBER_OF_DOTS), 10);
    EXPECT_NEAR(FloatShown(ToolFormPanel::ID_INTERVAL), curve->GetInterval(), 1e-4);
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_FALSE(Checked(kDotsLock));
    EXPECT_EQ(SegmentItems(), (std::vector<std::string> { "1", "2" }));
    EXPECT_TRUE(CurvePanel()->GetCurveRadio()->GetValue());
    EXPECT_EQ(Panel()->GetSlideRange(), 10);

    // Performers dragged onto the finished curve stand on its dots.
    auto& performers = PerformerListSingleton::GetInstance();
    DropPerformersOnDot(*curve, 4, 3);
    ASSERT_EQ(curve->GetNumberOfPerformers(), 3);
    for (int i = 0; i < curve->GetDotCount(); ++i)
        if (const std::string name = curve->GetDot(i)->GetPerformerName(); !name.empty())
            ExpectAt(performers.FindPerformer(name)->GetCurrentPosition(), curve->GetDotPosition(i));
    Screenshot("panel_curve");

    // A press on the empty field is no longer the tool's: it picks (nothing), which lets the curve go.
    const int undos = UndoCount();
    ClickAt(VECTOR3(-12.0f, 6.0f, 0));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 3);
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_EQ(Curve(), nullptr);
    EXPECT_FALSE(Enabled(kFinish));
}

TEST_F(CurveToolTest, EveryPanelEditIsOneUndoStepAndUndoRedoUndoLeavesTheDrillAsBefore)
{
    const std::string before = DrillState();
    std::shared_ptr<FormBezier> curve = Draw({ { -3, 0, 0 }, { -1, 2, 0 }, { 1, 0, 0 }, { 3, 2, 0 }, { 4, -1, 0 } });
    ASSERT_TRUE(curve);
    EXPECT_EQ(SegmentItems(), (std::vector<std::string> { "1", "2", "3", "4" }));
    int undos = UndoCount();
    ASSERT_EQ(undos, 1);

    // Interval locked: straightening a curved segment shortens the path and lowers the count.
    Type(ToolFormPanel::ID_INTERVAL, "1");
    const int atOnePace = curve->GetNumberOfDots();
    SelectSegment(1);
    EXPECT_EQ(curve->GetBezier()->GetCurrentSegment(), 1);
    ChooseKind(CurvePanel()->GetLineRadio());
    EXPECT_EQ(curve->GetBezier()->GetSegmentType(1), Bezier::kSegmentLine);
    EXPECT_LT(curve->GetNumberOfDots(), atOnePace);
    EXPECT_FLOAT_EQ(curve->GetInterval(), 1.0f);
    EXPECT_TRUE(CurvePanel()->GetLineRadio()->GetValue());
    EXPECT_FALSE(CurvePanel()->GetCurveRadio()->GetValue());
    undos += 3;
    EXPECT_EQ(UndoCount(), undos);

    // The dots box turns the interval lock off; then the count stays and the interval gives way.
    Toggle(kDotsLock);
    EXPECT_TRUE(Checked(kDotsLock));
    EXPECT_FALSE(Checked(kIntervalLock));
    EXPECT_TRUE(curve->IsNumberOfDotsLocked());
    EXPECT_FALSE(curve->IsIntervalLocked());
    const int dots = curve->GetNumberOfDots();
    const float curved = curve->GetBezier()->GetLength();
    SelectSegment(2);
    ChooseKind(CurvePanel()->GetLineRadio());
    EXPECT_EQ(curve->GetNumberOfDots(), dots);
    const float straight = curve->GetBezier()->GetLength();
    ASSERT_LT(straight, curved);
    EXPECT_NEAR(curve->GetInterval(), straight / (dots - 1) / 0.1875f, 1e-4);
    Toggle(kIntervalLock);
    EXPECT_TRUE(Checked(kIntervalLock));
    EXPECT_FALSE(Checked(kDotsLock));
    undos += 4;
    EXPECT_EQ(UndoCount(), undos);

    // Segment 4 goes: the list shows 1 to 3 with segment 3 chosen.
    SelectSegment(3);
    Click(ToolBezPanel::ID_DELETE_SEGMENT);
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 4);
    EXPECT_EQ(SegmentItems(), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(CurvePanel()->GetSegmentList()->GetSelection(), 2);
    EXPECT_EQ(CurvePanel()->GetCurrentSegment(), 2);
    // Segment 3 was straightened: every segment becomes a line.
    Click(ToolBezPanel::ID_SET_TO_ALL_SEGMENTS);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(curve->GetBezier()->GetSegmentType(s), Bezier::kSegmentLine) << s;
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "7");
    EXPECT_EQ(curve->GetDotCount(), 7);
    ToggleAutoAdjust();
    EXPECT_FALSE(curve->GetBezier()->GetAutoControlPoints());
    Click(ToolBezPanel::ID_FLIP_VERTICAL);
    Click(ToolFormPanel::ID_REVERSE_ALL);
    undos += 7;
    EXPECT_EQ(UndoCount(), undos);

    // A split is not undoable, yet the drill has changed.
    UndoSingleton::GetInstance().SetSaved(true);
    Click(ToolBezPanel::ID_SPLIT_SEGMENT);
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 5);
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    Click(ToolBezPanel::ID_DELETE_SEGMENT);
    EXPECT_EQ(UndoCount(), ++undos);

    ExpectStepsUndoneExactly(undos, before);
    EXPECT_EQ(FormCount(), 0);
}

TEST_F(CurveToolTest, ACurveLeftUnfinishedLeavesNeitherFormNorUndoStep)
{
    const std::string before = DrillState();
    struct Leave {
        const char* how;
        int command;
    };
    // Another tool, form mode left, and the tool's own command again (which starts the next curve).
    for (const Leave& leave : { Leave { "tool switch", 811 }, Leave { "performer mode", 1101 },
             Leave { "multi-curve command", kCurveTool } }) {
        SCOPED_TRACE(leave.how);
        Command(kCurveTool);
        ClickAt(VECTOR3(-1.0f, 1.0f, 0));
        ClickAt(VECTOR3(1.0f, 2.0f, 0));
        ASSERT_EQ(FormCount(), 1);
        Command(leave.command);
        EXPECT_EQ(FormCount(), 0);
        EXPECT_EQ(UndoCount(), 0);
        EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy() && leave.command != kCurveTool);
        // Undo has nothing of the discarded curve to act on.
        UndoSingleton::GetInstance().Undo();
        EXPECT_EQ(FormCount(), 0);
        EXPECT_TRUE(SameDrill(DrillState(), before));
    }
    // The command began a new curve that reads "Finish Setting Points" and waits for its first click.
    ASSERT_NE(CurveTool(), nullptr);
    EXPECT_TRUE(CurveTool()->IsCreating());
    EXPECT_EQ(FinishLabel(), "Finish Setting Points");
    ASSERT_TRUE(Curve());
    EXPECT_EQ(Curve()->GetBezier()->GetNumberOfNodes(), 0);

    // Panel edits of a curve being set record nothing that could outlive it; finishing records one step.
    ClickAt(VECTOR3(-1.0f, 1.0f, 0));
    ClickAt(VECTOR3(1.0f, 2.0f, 0));
    ClickAt(VECTOR3(2.0f, 0.0f, 0));
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "5");
    EXPECT_EQ(Curve()->GetDotCount(), 5);
    Toggle(kDotsLock);
    SelectSegment(1);
    ChooseKind(CurvePanel()->GetLineRadio());
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_FALSE(UndoSingleton::GetInstance().IsSaved());
    Command(crv::code::FORM_LINE_TOOL);
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    Command(kCurveTool);
    ClickAt(VECTOR3(-1.0f, 1.0f, 0));
    ClickAt(VECTOR3(1.0f, 2.0f, 0));
    Type(ToolFormPanel::ID_NUMBER_OF_DOTS, "5");
    Click(kFinish);
    EXPECT_EQ(UndoCount(), 1);
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    Command(kCurveTool);

    // Closed before any click: the drill is as it was.
    Command(crv::code::FORM_LINE_TOOL);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(CurveToolTest, FinishingAOneNodeCurveRemovesOnlyThatCurve)
{
    auto line = std::make_shared<FormLine>();
    line->SetEndPoint(VECTOR2(-3.0f, 3.0f), 0);
    line->SetEndPoint(VECTOR2(0.0f, 3.0f), 1);
    line->SetComplete(true);
    line->SetInterval(2.0f);
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().GetDrillSetAt(1)->AddForm(line, 1, false));
    const std::string before = DrillState();

    Command(kCurveTool);
    ClickAt(VECTOR3(1.0f, -1.0f, 0));
    ASSERT_EQ(FormCount(), 2);
    // Another form of the subset is selected too when the curve is finished (as starting the next one does).
    line->SetSelectedState();
    CurveTool()->StartNewForm();
    ASSERT_EQ(FormCount(), 1);
    EXPECT_EQ(FormAt(0), line);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(CurveTool()->IsCreating());
    ASSERT_TRUE(Curve());
    EXPECT_EQ(Curve()->GetBezier()->GetNumberOfNodes(), 0);
    line->SetInactiveState();
    EXPECT_TRUE(SameDrill(DrillState(), before));
}

TEST_F(CurveToolTest, ClickingACurveInFormModeOpensTheToolWithItsValues)
{
    auto curve = std::make_shared<FormBezier>(3.0f);
    for (const VECTOR3& p : { VECTOR3(-3.0f, 2.0f, 0.0f), VECTOR3(0.0f, 2.0f, 0.0f), VECTOR3(3.0f, 2.0f, 0.0f) })
        curve->AddNode(p);
    curve->SetInterval(2.0f);
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().GetDrillSetAt(1)->AddForm(curve, 1, false));
    curve->SetInactiveState();
    Command(crv::code::MODE_FORM);
    frame->RefreshViews();

    ClickAt(VECTOR3(-1.5f, 2.0f, 0));
    ASSERT_TRUE(ToolSingleton::Instance()->IsCurrentTool(kCurveTool));
    EXPECT_EQ(Curve(), curve);
    EXPECT_FALSE(CurveTool()->IsCreating());
    EXPECT_FALSE(ToolSingleton::Instance()->IsToolBusy());
    EXPECT_EQ(FinishLabel(), "Create New Form");
    EXPECT_TRUE(Enabled(kFinish));
    EXPECT_EQ(IntShown(ToolFormPanel::ID_NUMBER_OF_DOTS), curve->GetNumberOfDots());
    EXPECT_FLOAT_EQ(FloatShown(ToolFormPanel::ID_INTERVAL), 2.0f);
    EXPECT_EQ(SegmentItems(), (std::vector<std::string> { "1", "2" }));
    EXPECT_TRUE(CurvePanel()->GetLineRadio()->GetValue());

    // The tool opened for a chosen curve does not set nodes on the next press.
    ClickAt(VECTOR3(-4.0f, -3.5f, 0));
    EXPECT_EQ(FormCount(), 1);
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 3);

    // "Create New Form" lets the edited curve go and starts the next.
    ClickAt(VECTOR3(-1.5f, 2.0f, 0));
    ASSERT_EQ(Curve(), curve);
    Click(kFinish);
    EXPECT_TRUE(CurveTool()->IsCreating());
    EXPECT_NE(Curve(), curve);
    ClickAt(VECTOR3(-4.0f, -2.0f, 0));
    EXPECT_EQ(FormCount(), 2);
}

TEST_F(CurveToolTest, BadValuesLeaveTheCurveSound)
{
    std::shared_ptr<FormBezier> curve = Draw({ { -2, 0, 0 }, { 0, 1, 0 }, { 2, 0, 0 } });
    ASSERT_TRUE(curve);
    const std::string before = DrillState();
    const int undos = UndoCount();
    for (const char* text : { "nan", "-nan", "abc", "" })
        Type(ToolFormPanel::ID_INTERVAL, text);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(UndoCount(), undos);
    for (const char* text : { "0", "-5", "1e30", "99999999" }) {
        SCOPED_TRACE(text);
        Type(ToolFormPanel::ID_NUMBER_OF_DOTS, text);
        Type(ToolFormPanel::ID_INTERVAL, text);
        EXPECT_GE(curve->GetDotCount(), 1);
        EXPECT_LE(curve->GetDotCount(), 1000);
        EXPECT_GE(curve->GetInterval(), 0.0f);
        EXPECT_LE(curve->GetInterval(), 1000.0f);
        EXPECT_EQ(IntShown(ToolFormPanel::ID_NUMBER_OF_DOTS), curve->GetNumberOfDots());
    }

    // A curve whose nodes all stand on one point has no length: its dots gather there.
    std::shared_ptr<FormBezier> point = Draw({ { 1, 1, 0 }, { 1, 1, 0 } });
    ASSERT_TRUE(point);
    EXPECT_EQ(point->GetDotCount(), 10);
    Type(ToolFormPanel::ID_INTERVAL, "3");
    EXPECT_EQ(point->GetDotCount(), 1);
    Click(ToolBezPanel::ID_SPLIT_SEGMENT);
    Click(ToolBezPanel::ID_SET_TO_ALL_SEGMENTS);
    EXPECT_GE(point->GetDotCount(), 1);
}

TEST_F(CurveToolTest, ClickingASegmentOfTheCurveMakesItTheSegmentThePanelShows)
{
    std::shared_ptr<FormBezier> curve = Draw({ { -3, 0, 0 }, { 0, 0, 0 }, { 3, 0, 0 } });
    ASSERT_TRUE(curve);
    ChooseKind(CurvePanel()->GetLineRadio());
    SelectSegment(1);
    ChooseKind(CurvePanel()->GetLineRadio());
    SelectSegment(0);
    ASSERT_EQ(curve->GetBezier()->GetCurrentSegment(), 0);
    frame->RefreshViews();

    ClickAt(VECTOR3(1.7f, 0.0f, 0));
    EXPECT_EQ(Curve(), curve);
    EXPECT_EQ(curve->GetBezier()->GetCurrentSegment(), 1);
    EXPECT_EQ(CurvePanel()->GetCurrentSegment(), 1);
    EXPECT_EQ(CurvePanel()->GetSegmentList()->GetSelection(), 1);
    EXPECT_EQ(curve->GetBezier()->GetNumberOfNodes(), 3);
}
