// The cascade tool in the program's main window: opened from its command, its key and its tool bar button, its
// panel kept in step with the timeline's count range, and its two buttons each one undo step that restores the
// drill exactly.

#include "tools/forms/FormToolFixture.h"

#include "app/Corvanta.h"
#include "foundation/Codes.h"
#include "frame/MainToolbar.h"
#include "model/Performer.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "timeline/TimelineModel.h"
#include "tools/motion/ToolCascade.h"
#include "tools/motion/ToolCascadePanel.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/menu.h>

#include <memory>

namespace {

// Sets of 8, 8 and 8 counts; the six performers walk 1 to 6 steps forward in set 1 and all are selected.
class CascadeToolTest : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        // The frame offers the tool only where the build configuration enables it.
        Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "true");
        FormToolFixture::SetUp();
        Corvanta::SetBuildConfigValue("ENABLE_CASCADE_TOOL", "false");
        if (HasFatalFailure())
            return;
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.SetCountsForSet(1, 8);
        sets.AddNewSet(8, -1, true, true);
        sets.AddNewSet(8, -1, true, true);
        auto& list = PerformerListSingleton::GetInstance();
        for (int i = 1; i <= 6; ++i) {
            auto p = list.FindPerformer(std::to_string(i));
            ASSERT_NE(p, nullptr);
            p->SetPosition(p->GetPositionAtSubset(1, 0) + VECTOR3(0.0f, 0.5f * i, 0.0f), 2, 0);
            list.SelectPerformer(p->GetName());
        }
        sets.SetCurrentSetAndCount(1, 0);
        UndoSingleton::GetInstance().Clear();
        UndoSingleton::GetInstance().SetSaved(true);
    }

    static ToolCascade* Cascade() { return dynamic_cast<ToolCascade*>(ToolSingleton::Instance()->GetCurrentTool()); }
    static ToolCascadePanel* CascadePanel()
    {
        return Cascade() ? dynamic_cast<ToolCascadePanel*>(Cascade()->GetPanel()) : nullptr;
    }
    static CountRange& Range() { return crv::TimelineModel::GetInstance().GetCountRange(); }
    // The count within subset (set, subset) of a range end.
    static int InSubset(const CountPosition& p)
    {
        return DrillSetListSingleton::GetInstance().GetCountInSubset(p.GetSet(), p.GetCount());
    }

    void Open()
    {
        Command(crv::code::CASCADE_TOOL);
        ASSERT_NE(CascadePanel(), nullptr);
    }
    static void Press(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        wxCommandEvent event(wxEVT_BUTTON, control->GetId());
        event.SetEventObject(control);
        control->HandleWindowEvent(event);
    }
    // A value typed into a spin and applied as Enter applies it.
    static void Type(int id, int value)
    {
        mySpinCtrl* spin = CascadePanel()->GetSpin(id);
        ASSERT_NE(spin, nullptr) << id;
        wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
        spin->GetTextCtrl()->ChangeValue(wxString::Format("%d", value));
        spin->OnTextEnter(enter);
    }
    static int Shown(int id) { return CascadePanel()->GetSpin(id)->GetValue(); }
    static wxString Text(int index) { return CascadePanel()->GetValueText(index)->GetLabel(); }
    static int StartHold(int n)
    {
        return PerformerListSingleton::GetInstance().FindPerformer(std::to_string(n))->GetSubsetStartHold(1, 0);
    }
};

TEST_F(CascadeToolTest, OpensFromItsCommandItsKeyAndItsButton)
{
    wxMenuItem* item = frame->GetMenuBar()->FindItem(crv::code::CASCADE_TOOL);
    ASSERT_NE(item, nullptr);
    std::unique_ptr<wxAcceleratorEntry> key(item->GetAccel());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ToRawString(), "Alt+Shift+C");
    wxBitmapButton* button = frame->GetMainToolbar()->GetButtons().at(crv::code::CASCADE_TOOL).button;

    const std::function<void()> routes[] = {
        [&] { Command(crv::code::CASCADE_TOOL); },
        [&] { Command(item->GetId()); },
        [&] { Press(button); },
    };
    for (const auto& open : routes) {
        ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::FORM_LINE_TOOL));
        open();
        wxTheApp->Yield();
        EXPECT_EQ(ToolSingleton::Instance()->GetToolId(), crv::code::CASCADE_TOOL);
        ASSERT_NE(CascadePanel(), nullptr);
        EXPECT_EQ(frame->GetAuiManager().GetPane("ToolPane").caption, "Cascade Stepoff/Halt");
    }
    // A new tool with six selected in 8 counts: one group of everybody, the range from count 1 to count 5.
    EXPECT_EQ(Shown(ToolCascade::kDepGroupCount), 1);
    EXPECT_EQ(Shown(ToolCascade::kDepGroupSize), 6);
    EXPECT_EQ(Shown(ToolCascade::kDepFirstCount), 1);
    EXPECT_EQ(Shown(ToolCascade::kArrFirstCount), 5);
    EXPECT_EQ(InSubset(Range().GetStart()), 1);
    EXPECT_EQ(InSubset(Range().GetEnd()), 5);
    EXPECT_EQ(Text(2), "6");
    EXPECT_EQ(Text(3), "8");
    EXPECT_FALSE(CascadePanel()->GetClearButton()->IsEnabled()) << "nobody holds yet";
    EXPECT_FALSE(CascadePanel()->GetPrevButton()->IsEnabled()) << "the first subset of the drill";

    // Leaving the tool merges and locks the range again.
    ASSERT_TRUE(ToolSingleton::Instance()->SetTool(crv::code::FORM_LINE_TOOL));
    EXPECT_TRUE(Range().GetSubsetsMerged());
    EXPECT_TRUE(Range().IsLocked());
}

TEST_F(CascadeToolTest, CreateAndClearAreEachOneUndoStepRestoringTheDrillExactly)
{
    Open();
    Type(ToolCascade::kDepGroupCount, 3);
    EXPECT_EQ(Shown(ToolCascade::kDepGroupSize), 2);
    Type(ToolCascade::kDepInterval, 2);
    Type(ToolCascade::kDepGroupCount, 3);
    ASSERT_EQ(UndoCount(), 0) << "settings alone change nothing in the drill";
    const std::string plain = DrillState();

    Press(CascadePanel()->GetCreateButton());
    EXPECT_EQ(UndoCount(), 1);
    const std::string cascaded = DrillState();
    ASSERT_FALSE(SameDrill(cascaded, plain));
    EXPECT_TRUE(CascadePanel()->GetClearButton()->IsEnabled());
    EXPECT_LT(StartHold(6), StartHold(1)) << "the longest way (6) is ordered first, so it waits least";

    Press(CascadePanel()->GetCreateButton());
    EXPECT_TRUE(SameDrill(DrillState(), cascaded)) << "a second click replaces the first cascade";
    EXPECT_EQ(UndoCount(), 2);
    Command(crv::code::CMD_UNDO);
    EXPECT_TRUE(SameDrill(DrillState(), cascaded));
    Command(crv::code::CMD_UNDO);
    EXPECT_TRUE(SameDrill(DrillState(), plain));
    EXPECT_FALSE(CascadePanel()->GetClearButton()->IsEnabled());

    Press(CascadePanel()->GetCreateButton());
    ASSERT_TRUE(SameDrill(DrillState(), cascaded));
    const int before = UndoCount();
    Press(CascadePanel()->GetClearButton());
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_TRUE(SameDrill(DrillState(), plain)) << "clearing the holds gives the plain paths back";
    Command(crv::code::CMD_UNDO);
    EXPECT_TRUE(SameDrill(DrillState(), cascaded)) << "and clearing is taken back in one step";
    Command(crv::code::CMD_REDO);
    EXPECT_TRUE(SameDrill(DrillState(), plain));
}

TEST_F(CascadeToolTest, TheRangeTheSpinsAndTheSubsetStayInStep)
{
    Open();
    auto& sets = DrillSetListSingleton::GetInstance();
    // Dragging the range's start to count 3 makes it the departure's first count; before count 1 it goes back.
    Range().SetStart(CountPosition().FromSubsetCount(1, 3, 0));
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Shown(ToolCascade::kDepFirstCount), 3);
    Range().SetStart(CountPosition(1, 0, 0));
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Shown(ToolCascade::kDepFirstCount), 1);
    // Past the subset's end the range's end stops on the next subset's start: the arrival is on count C.
    Range().SetEnd(CountPosition().FromSubsetCount(2, 3, 0));
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Cascade()->GetArrivalFirstCount(), 8);

    Press(CascadePanel()->GetNextButton());
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_EQ(Shown(ToolCascade::kDepFirstCount), 1);
    EXPECT_EQ(Shown(ToolCascade::kArrFirstCount), 8);
    EXPECT_EQ(Range().GetStart(), CountPosition().FromSubsetCount(2, 1, 0));
    EXPECT_EQ(Range().GetEnd(), CountPosition().FromSubsetCount(3, 0, 0));
    EXPECT_TRUE(CascadePanel()->GetPrevButton()->IsEnabled());

    // The last subset of the drill has no way out: nothing to cascade.
    Press(CascadePanel()->GetNextButton());
    EXPECT_EQ(sets.GetCurrentSet(), 3);
    EXPECT_FALSE(CascadePanel()->GetNextButton()->IsEnabled());
    EXPECT_FALSE(CascadePanel()->GetCreateButton()->IsEnabled());
    EXPECT_EQ(Text(1), "-");
    EXPECT_EQ(Text(3), "-");

    Press(CascadePanel()->GetPrevButton());
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_TRUE(CascadePanel()->GetCreateButton()->IsEnabled());

    // A refresh with nothing new keeps the group settings.
    Type(ToolCascade::kDepGroupCount, 2);
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Shown(ToolCascade::kDepGroupCount), 2);
    // Another number of performers starts the groups again; an arrival first count past the now shorter subset
    // comes down to C + 1.
    PerformerListSingleton::GetInstance().DeselectPerformer("6");
    sets.SetCountsForSet(2, 2);
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(Shown(ToolCascade::kDepGroupCount), 1);
    EXPECT_EQ(Shown(ToolCascade::kDepGroupSize), 5);
    EXPECT_EQ(Shown(ToolCascade::kArrFirstCount), 3);
    EXPECT_EQ(Text(2), "5");
    EXPECT_EQ(Text(3), "2");
}

// Checking "Cascade Arrival" wakes its section; the screenshot shows both sections in use.
TEST_F(CascadeToolTest, CheckingTheArrivalEnablesItsSection)
{
    Open();
    EXPECT_FALSE(CascadePanel()->GetSpin(ToolCascade::kArrInterval)->IsEnabled());
    CascadePanel()->GetArrivalCheck()->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, CascadePanel()->GetArrivalCheck()->GetCheckBox()->GetId());
    check.SetEventObject(CascadePanel()->GetArrivalCheck()->GetCheckBox());
    CascadePanel()->GetArrivalCheck()->GetCheckBox()->HandleWindowEvent(check);
    EXPECT_TRUE(Cascade()->IsArrivalEnabled());
    EXPECT_TRUE(CascadePanel()->GetSpin(ToolCascade::kArrInterval)->IsEnabled());
    Screenshot("cascade_panel");
}

} // namespace
