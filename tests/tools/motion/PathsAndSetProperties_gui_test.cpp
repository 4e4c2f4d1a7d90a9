// The paths tool and the set properties tool in the program's own main window: opened from path mode, a path
// handle pick and their commands; every edit of a path, of the counts, tempo and set type is one undo step that
// undoes to the same drill bytes; "Delete Set" from the panel runs after its click and can be undone.

#include "SetPathToolsFixture.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "frame/InfoPanel.h"
#include "model/DrillSet.h"
#include "model/ToolsPort.h"
#include "motion/MOBezier.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/MotionToolIds.h"
#include "tools/motion/PathSmoothing.h"
#include "tools/motion/ToolPPanel.h"
#include "tools/motion/ToolPaths.h"
#include "tools/motion/ToolSPPanel.h"
#include "tools/motion/ToolSetProperties.h"
#include "undo/UndoModelOps.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>

namespace {

using setpathtest::SetPathToolsFixture;

class PathsToolTest : public SetPathToolsFixture {
public:
    ToolPPanel* Paths() const { return PanelOf<ToolPPanel>(); }
    // Path mode with performer i's path into the set after `set` being edited.
    void EditPathOf(int i, int set)
    {
        Command(crv::code::MODE_PATH);
        ASSERT_NE(Current<ToolPaths>(), nullptr);
        crv::ports::Tools().HandPathToTool(performers[i], set, 0);
        ASSERT_NE(Paths()->GetCurrentPath(), nullptr);
    }
    void Pick(unsigned name, int performerIndex)
    {
        const unsigned names[] = { name, static_cast<unsigned>(performerIndex) };
        PerformerListSingleton::GetInstance().ProcessMouseHits(2, names);
    }
};

TEST_F(PathsToolTest, PathModeOpensItAndAPathHandlePickHandsThePerformerOver)
{
    Command(crv::code::MODE_PATH);
    ASSERT_NE(Current<ToolPaths>(), nullptr);
    EXPECT_EQ(Paths()->GetPerformerText()->GetLabel(), "Performer: None");
    EXPECT_EQ(Paths()->GetCurrentPath(), nullptr);
    EXPECT_FALSE(Paths()->GetSegmentBox()->IsEnabled());
    EXPECT_FALSE(crv::TimelineModel::GetInstance().GetCountRange().IsLocked()) << "smoothing needs an ordered range";

    Select({ 1 });
    const int undoSteps = UndoCount();
    Pick(crv::code::PICK_NEXT_PATH, 1);
    EXPECT_EQ(Paths()->GetPerformer(), performers[1]);
    EXPECT_EQ(Paths()->GetSet(), 2);
    EXPECT_EQ(Paths()->GetSubset(), 0);
    ASSERT_NE(Paths()->GetCurrentPath(), nullptr);
    const std::shared_ptr<Bezier> next = Paths()->GetCurrentPath();
    EXPECT_EQ(next->GetState(), Bezier::kStateEdit);
    EXPECT_EQ(Paths()->GetPerformerText()->GetLabel(), "Performer: " + performers[1]->GetName());
    EXPECT_EQ(Paths()->GetSetText()->GetLabel(), "Set: 2");
    EXPECT_TRUE(Paths()->GetSegmentBox()->IsEnabled());
    EXPECT_EQ(Paths()->GetSegmentBox()->GetCount(), 1u);

    Pick(crv::code::PICK_PREVIOUS_PATH, 1);
    EXPECT_EQ(Paths()->GetSet(), 1) << "the path leading into the current set";
    EXPECT_EQ(next->GetState(), Bezier::kStateNormal) << "the path left goes back to normal";
    EXPECT_EQ(UndoCount(), undoSteps) << "a pick moves nobody";

    // The arrows step the path and the drill through the subsets.
    ClickId(Paths(), ToolPPanel::ID_NEXT_SUBSET);
    EXPECT_EQ(Paths()->GetSet(), 2);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetCurrentSet(), 2);
    ClickId(Paths(), ToolPPanel::ID_PREVIOUS_SUBSET);
    ClickId(Paths(), ToolPPanel::ID_PREVIOUS_SUBSET);
    EXPECT_EQ(Paths()->GetSet(), 1) << "nothing before the first subset";
    Shot("paths-panel");

    const std::shared_ptr<Bezier> edited = Paths()->GetCurrentPath();
    CloseTool();
    EXPECT_EQ(edited->GetState(), Bezier::kStateNormal);
    EXPECT_TRUE(crv::TimelineModel::GetInstance().GetCountRange().IsLocked());
}

TEST_F(PathsToolTest, EveryPathEditIsOneUndoStepThatUndoesExactly)
{
    struct Edit {
        const char* name;
        std::function<void(PathsToolTest&)> run;
        // Checked on the edited path afterwards.
        std::function<void(const Bezier&)> check;
    };
    const Edit edits[] = {
        { "curve", [](PathsToolTest& t) { t.Choose(t.Paths()->GetCurveRadio()); },
            [](const Bezier& b) { EXPECT_EQ(b.GetSegmentType(0), Bezier::kSegmentCurve); } },
        { "split", [](PathsToolTest& t) { t.ClickId(t.Paths(), ToolPPanel::ID_SPLIT_SEGMENT); },
            [](const Bezier& b) {
                EXPECT_EQ(b.GetNumberOfSegments(), 2);
                EXPECT_EQ(b.GetCurrentSegment(), 0);
            } },
        { "set to all segments", [](PathsToolTest& t) { t.ClickId(t.Paths(), ToolPPanel::ID_SET_TO_ALL); },
            [](const Bezier& b) { EXPECT_EQ(b.GetSegmentType(0), Bezier::kSegmentLine); } },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        EditPathOf(0, 1);
        // Set to All only changes something on a path with a curve in it and a line current.
        if (std::string(edit.name) == "set to all segments") {
            Paths()->GetCurrentPath()->SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
            Paths()->GetCurrentPath()->SplitSegment(0);
            Paths()->GetCurrentPath()->SetSegmentTypeAfter(Bezier::kSegmentLine, 0);
            Paths()->UpdateToolDisplay();
        }
        UndoSingleton::GetInstance().Clear();
        const std::string before = DrillState();
        edit.run(*this);
        EXPECT_EQ(UndoCount(), 1);
        ASSERT_NE(Paths()->GetCurrentPath(), nullptr);
        edit.check(*Paths()->GetCurrentPath());
        EXPECT_EQ(Paths()->GetSegmentBox()->GetCount(),
            static_cast<unsigned>(Paths()->GetCurrentPath()->GetNumberOfSegments()));
        ExpectLastStepUndoneExactly(before);
        CloseTool();
    }
}

TEST_F(PathsToolTest, AutoAdjustIsAnUndoStepAndUndoGivesThePanelThePathBack)
{
    EditPathOf(0, 1);
    ASSERT_TRUE(Paths()->GetCurrentPath()->GetAutoControlPoints());
    Check(Paths()->GetAutoAdjust(), false);
    EXPECT_FALSE(Paths()->GetCurrentPath()->GetAutoControlPoints());
    EXPECT_EQ(UndoCount(), 1);
    UndoSingleton::GetInstance().Undo();
    ASSERT_NE(Paths()->GetCurrentPath(), nullptr);
    EXPECT_TRUE(Paths()->GetCurrentPath()->GetAutoControlPoints());
    EXPECT_TRUE(Paths()->GetAutoAdjust()->GetValue());
    // The panel edits the path the performer walks after the undo, not the one the undo replaced.
    MotionControl* motion = crv::misc::MotionOf(*performers[0], 1);
    ASSERT_NE(motion, nullptr);
    auto walked = std::dynamic_pointer_cast<MOBezier>(motion->GetMOForSubset(0));
    ASSERT_NE(walked, nullptr);
    EXPECT_EQ(walked->GetBezier(), Paths()->GetCurrentPath());
    EXPECT_EQ(walked->GetBezier()->GetState(), Bezier::kStateEdit);
}

TEST_F(PathsToolTest, DeletingTheLastSegmentStillEndsWhereTheNextSubsetStarts)
{
    EditPathOf(0, 1);
    Paths()->GetCurrentPath()->SplitSegment(0);
    Paths()->UpdateToolDisplay();
    wxCommandEvent choose(wxEVT_COMBOBOX, ToolPPanel::ID_SEGMENT);
    choose.SetEventObject(Paths()->GetSegmentBox());
    choose.SetInt(1);
    Paths()->GetSegmentBox()->SetSelection(1);
    Paths()->GetSegmentBox()->HandleWindowEvent(choose);
    EXPECT_EQ(Paths()->GetCurrentSegment(), 1);
    UndoSingleton::GetInstance().Clear();
    const std::string before = DrillState();
    ClickId(Paths(), ToolPPanel::ID_DELETE_SEGMENT);
    const Bezier& path = *Paths()->GetCurrentPath();
    ASSERT_EQ(path.GetNumberOfNodes(), 2);
    ExpectAt(*path.GetNodePosition(1), -3.0f, -1.0f, "end at the start of set 2");
    ExpectLastStepUndoneExactly(before);
}

TEST_F(PathsToolTest, WithoutAPerformerEditsDoNothingButTheArrowsStillStep)
{
    Command(crv::code::MODE_PATH);
    for (int id : { ToolPPanel::ID_SPLIT_SEGMENT, ToolPPanel::ID_DELETE_SEGMENT, ToolPPanel::ID_SET_TO_ALL })
        ClickId(Paths(), id);
    Choose(Paths()->GetCurveRadio());
    Check(Paths()->GetAutoAdjust(), true);
    EXPECT_EQ(UndoCount(), 0);
    ClickId(Paths(), ToolPPanel::ID_NEXT_SUBSET);
    EXPECT_EQ(DrillSetListSingleton::GetInstance().GetCurrentSet(), 2) << "from the panel's set 1 to set 2";
}

TEST_F(PathsToolTest, SmoothPathsWalksTheSelectionOnOneLineOverTheRange)
{
    EditPathOf(0, 2);
    Select({ 0, 1 });
    CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    range.SetStart(CountPosition(1, 0, 0));
    range.SetEnd(CountPosition(3, 0, 0));
    const std::string before = DrillState();
    ClickId(Paths(), ToolPPanel::ID_SMOOTH);
    EXPECT_EQ(UndoCount(), 1);
    for (int i : { 0, 1 }) {
        const float x = -3.0f + static_cast<float>(i);
        // 8 of the range's 24 counts lie before set 2.
        ExpectAt(performers[i]->GetPositionAtSubset(2, 0), x, -3.0f + 4.0f * 8.0f / 24.0f, "set 2 start");
    }
    ExpectAt(performers[2]->GetPositionAtSubset(2, 0), -1.0f, -1.0f, "not selected");
    ASSERT_NE(Paths()->GetCurrentPath(), nullptr) << "the edited performer's new straight path";
    EXPECT_EQ(Paths()->GetSegmentBox()->GetCount(), 1u);
    ExpectLastStepUndoneExactly(before);
}

class SetPropertiesTest : public SetPathToolsFixture {
protected:
    ToolSPPanel* Props() const { return PanelOf<ToolSPPanel>(); }
    static DrillSetListSingleton& Sets() { return DrillSetListSingleton::GetInstance(); }
};

TEST_F(SetPropertiesTest, OpensFromItsCommandAndDisablesWhatLeadsNowhere)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    ASSERT_NE(Current<ToolSetProperties>(), nullptr);
    EXPECT_EQ(Props()->GetSetLabel()->GetLabel(), "2");
    EXPECT_TRUE(Props()->GetCountsSpin()->IsEnabled());
    EXPECT_EQ(Props()->GetCountsSpin()->GetValue(), 16);
    EXPECT_TRUE(Props()->GetSetRadio()->GetValue());
    EXPECT_FALSE(Props()->GetHaltCheck()->GetCheckBox()->IsEnabled()) << "a set's first subset is no halt";
    EXPECT_EQ(Props()->GetPrimaryChoice()->GetString(Props()->GetPrimaryChoice()->GetCount() - 1), "None");
    Shot("set-properties-panel");

    ClickOn(Props()->GetNextButton());
    EXPECT_EQ(Sets().GetCurrentSet(), 3);
    EXPECT_EQ(Props()->GetSetLabel()->GetLabel(), "3") << "the move refreshes the panel";
    EXPECT_FALSE(Props()->GetCountsSpin()->IsEnabled());
    EXPECT_FALSE(Props()->GetTempoSpin()->IsEnabled());
    EXPECT_FALSE(Props()->GetNextButton()->IsEnabled());
    EXPECT_FALSE(Props()->GetSetRadio()->GetRadioButton()->IsEnabled());
    EXPECT_FALSE(Props()->GetSubsetRadio()->GetRadioButton()->IsEnabled());
}

// Opened on the last set, the controls that lead nowhere are disabled but show what the set holds, and the set
// type it has stays shown chosen.
TEST_F(SetPropertiesTest, OnTheLastSetDisabledControlsShowWhatTheSetHolds)
{
    Sets().SetTempo(150.0f, 3);
    Sets().SetCurrentSetAndCount(3, 0);
    Command(crv::code::SET_PROPERTIES_TOOL);
    ASSERT_NE(Props(), nullptr);
    EXPECT_FALSE(Props()->GetCountsSpin()->IsEnabled());
    EXPECT_FALSE(Props()->GetTempoSpin()->IsEnabled());
    EXPECT_EQ(Props()->GetCountsSpin()->GetValue(), 8);
    EXPECT_EQ(Props()->GetTempoSpin()->GetValue(), 150);
    EXPECT_TRUE(Props()->GetSetRadio()->GetValue());
    EXPECT_EQ(Props()->GetSetRadio()->GetRadioButton()->ShownSlot(), wxSkinWindow::SLOT_DISABLED_PRESSED);
    EXPECT_EQ(Props()->GetSubsetRadio()->GetRadioButton()->ShownSlot(), wxSkinWindow::SLOT_DISABLED);
    EXPECT_NE(
        Props()->GetSetRadio()->GetRadioButton()->GetSlotImage(wxSkinWindow::SLOT_DISABLED_PRESSED).GetData(), nullptr);
}

// The information pane's time-and-tempo and set-and-count read-outs show a new tempo or total at once, and the
// undone one again: not only at the next move of the drill.
TEST_F(SetPropertiesTest, ANewTempoOrTotalShowsInTheReadOutsAtOnce)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    const wxString before = Sets().GetTempoInfo();
    TypeInto(Props()->GetTempoSpin(), "144");
    EXPECT_TRUE(Sets().GetTempoInfo().EndsWith("Tempo: 144.0")) << Sets().GetTempoInfo();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(frame->GetInfoPanel()->GetReadout(InfoPanel::TEMPO)->GetLabel(), Sets().GetTempoInfo());
    UndoSingleton::GetInstance().Undo();
    EXPECT_EQ(Sets().GetTempoInfo(), before);

    TypeInto(Props()->GetCountsSpin(), "12");
    EXPECT_TRUE(Sets().GetSetCountInfo().EndsWith("0/12")) << Sets().GetSetCountInfo();
}

TEST_F(SetPropertiesTest, NewCountsGoToTheLastSubsetAndUndoBringsBackCountsAndPaths)
{
    ASSERT_EQ(Sets().SplitSubsetAtCount(2, 8), 1);
    performers[0]->SetPosition(VECTOR3(4, 4, 0), 2, 1);
    Sets().SetCurrentSetAndCount(2, 0);
    Command(crv::code::SET_PROPERTIES_TOOL);
    UndoSingleton::GetInstance().Clear();
    const std::string before = DrillState();
    TypeInto(Props()->GetCountsSpin(), "4");
    EXPECT_EQ(Sets().GetCountsForSubset(2, 0), 8);
    EXPECT_EQ(Sets().GetCountsForSubset(2, 1), 1);
    EXPECT_EQ(Props()->GetCountsSpin()->GetValue(), 9);
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
    EXPECT_EQ(Sets().GetTotalCountsForSet(2), 16);
    ExpectAt(performers[0]->GetPositionAtCount(2, 12), 0.5f * (4.0f - 3.0f), 0.5f * (4.0f + 1.0f),
        "halfway along the restored last path");
}

TEST_F(SetPropertiesTest, TempoIsClampedAndUndoable)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    const std::string before = DrillState();
    TypeInto(Props()->GetTempoSpin(), "450");
    EXPECT_FLOAT_EQ(Sets().GetTempo(2), 300.0f);
    EXPECT_EQ(Props()->GetTempoSpin()->GetValue(), 300);
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SetPropertiesTest, TheOverrideOutlivesUncheckingTheMark)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    Check(Props()->GetRehearsalCheck(), true);
    EXPECT_TRUE(Props()->GetOverrideText()->IsEnabled());
    EXPECT_EQ(Props()->GetRehearsalCheck()->GetLabelText()->GetLabel(), "Rehearsal Mark: [A]");
    Props()->GetOverrideText()->SetValue("Intro");
    EXPECT_EQ(Props()->GetRehearsalCheck()->GetLabelText()->GetLabel(), "Rehearsal Mark: [Intro]");
    Check(Props()->GetRehearsalCheck(), false);
    EXPECT_FALSE(Props()->GetOverrideText()->IsEnabled());
    EXPECT_TRUE(Props()->GetOverrideText()->GetValue().empty());
    EXPECT_EQ(Props()->GetRehearsalCheck()->GetLabelText()->GetLabel(), "Rehearsal Mark: None");
    Check(Props()->GetRehearsalCheck(), true);
    EXPECT_EQ(Props()->GetOverrideText()->GetValue(), "Intro");
    Props()->GetOverrideText()->SetValue("");
    EXPECT_FALSE(Sets().GetSubset(2, 0)->GetRehearsalMarkOverride().has_value());
    EXPECT_EQ(Props()->GetRehearsalCheck()->GetLabelText()->GetLabel(), "Rehearsal Mark: [A]");
    // A later starting letter moves the computed marks on.
    Props()->GetLetterChoice()->SetSelection(1);
    wxCommandEvent letter(wxEVT_CHOICE, Props()->GetLetterChoice()->GetId());
    letter.SetEventObject(Props()->GetLetterChoice());
    letter.SetInt(1);
    Props()->GetLetterChoice()->HandleWindowEvent(letter);
    EXPECT_EQ(Props()->GetRehearsalCheck()->GetLabelText()->GetLabel(), "Rehearsal Mark: [B]");
    EXPECT_EQ(UndoCount(), 0) << "marks and texts are no undo steps";
}

TEST_F(SetPropertiesTest, MakingASubsetASetIsUndoable)
{
    ASSERT_EQ(Sets().SplitSubsetAtCount(2, 8), 1);
    Sets().SetCurrentSubsetAndCount(2, 1, 0);
    Command(crv::code::SET_PROPERTIES_TOOL);
    ASSERT_TRUE(Props()->GetSubsetRadio()->GetValue());
    UndoSingleton::GetInstance().Clear();
    const std::string before = DrillState();
    Choose(Props()->GetSetRadio());
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(Sets().GetNumberOfSets(), 4);
    EXPECT_EQ(Sets().GetCurrentSet(), 3);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SetPropertiesTest, JoiningASetToTheOneBeforeIsUndoable)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    const std::string before = DrillState();
    Choose(Props()->GetSubsetRadio());
    EXPECT_EQ(Sets().GetNumberOfSets(), 2);
    EXPECT_EQ(Sets().FindDrillSet(1)->GetNumberOfSubsets(), 2);
    ExpectLastStepUndoneExactly(before);
}

TEST_F(SetPropertiesTest, DeleteSetRunsAfterItsClickAndCanBeUndone)
{
    Command(crv::code::SET_PROPERTIES_TOOL);
    const std::string before = DrillState();
    ClickOn(Props()->GetDeleteButton());
    EXPECT_EQ(Sets().GetNumberOfSets(), 3) << "nothing happens inside the click";
    ASSERT_NE(Props(), nullptr);
    Settle();
    EXPECT_EQ(Sets().GetNumberOfSets(), 2);
    EXPECT_EQ(Current<ToolSetProperties>(), nullptr) << "deleting closed the tool";
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
}

} // namespace
