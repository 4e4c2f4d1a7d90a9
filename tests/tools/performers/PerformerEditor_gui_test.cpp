// The performer editor in the main window: the arrows step through the selection and wrap, the fields edit the
// shown performer's name and tag with every character, the equipment change reaches only the shown performer's
// model, the chair is kept as its untranslated item, and a marker colour change shows on the field as one undo
// step that gives each performer its own colour back.

#include "model/Performer.h"
#include "tools/performers/PerformerPanelFixture.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolPEPanel.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>

using performertest::PerformerPanelTest;

namespace {

class PerformerEditorTest : public PerformerPanelTest {
protected:
    static std::shared_ptr<Performer> P(int i)
    {
        return PerformerListSingleton::GetInstance().GetPerformerByName(std::to_string(i));
    }
    ToolPEPanel* OpenWith(std::initializer_list<int> selected)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int i : selected)
            list.SelectPerformer(std::to_string(i));
        auto* panel = OpenPanel<ToolPEPanel>(crv::code::PERFORMER_EDITOR_TOOL);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    static void Pick(wxChoice* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->HandleWindowEvent(event);
    }
    // The colour the field view draws at the performer's dot.
    wxColour DrawnAt(const Performer& p)
    {
        const wxPoint at = ToWindow(p.GetCurrentPosition());
        view->display();
        const wxImage frame = viewtest::ReadFrame(*view);
        return wxColour(frame.GetRed(at.x, at.y), frame.GetGreen(at.x, at.y), frame.GetBlue(at.x, at.y));
    }
};

TEST_F(PerformerEditorTest, ArrowsStepThroughTheSelectionAndWrap)
{
    for (int i = 1; i <= 3; ++i)
        P(i)->SetPersonName(wxString::Format("Player %d", i));
    ToolPEPanel* panel = OpenWith({ 1, 2, 3 });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDisplayIndex(), 0);
    const int steps[][2] = { { 1, 2 }, { 1, 3 }, { 1, 1 }, { 0, 3 }, { 0, 2 } };
    for (const auto& [forward, shown] : steps) {
        Press(forward ? static_cast<wxWindow*>(panel->GetNext()) : panel->GetPrevious());
        EXPECT_EQ(panel->GetShownPerformer(), P(shown));
        EXPECT_EQ(panel->GetNameField()->GetValue(), wxString::Format("Player %d", shown));
    }
    // With the selection cleared the sections are disabled and the lists empty.
    PerformerListSingleton::GetInstance().ClearSelection();
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_EQ(panel->GetDisplayIndex(), -1);
    EXPECT_FALSE(panel->GetNext()->IsEnabled());
    EXPECT_EQ(panel->GetUniform()->GetCount(), 0u);
    EXPECT_EQ(panel->GetTree()->GetCount(), 0u);
}

TEST_F(PerformerEditorTest, FieldsKeepEveryCharacterAndModelBoundChangesReachOnlyThatModel)
{
    P(2)->SetModelName("Sally");
    ToolPEPanel* panel = OpenWith({ 1, 2, 3 });
    ASSERT_NE(panel, nullptr);
    panel->GetNameField()->SetValue(wxString::FromUTF8("Zoë"));
    panel->GetLabelField()->SetValue(wxString::FromUTF8("小号"));
    EXPECT_EQ(P(1)->GetPersonName(), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(P(1)->GetTag(), "小号");

    Choose(*panel->GetTree(), "Brass");
    EXPECT_FALSE(panel->GetChange()->IsEnabled());
    Choose(*panel->GetTree(), "tuba");
    EXPECT_TRUE(panel->GetChange()->IsEnabled());
    Press(panel->GetChange());
    EXPECT_EQ(P(1)->GetInstrument(), "tuba");
    EXPECT_EQ(P(3)->GetInstrument(), "tuba");
    EXPECT_NE(P(2)->GetInstrument(), "tuba");
    EXPECT_EQ(panel->GetEquipmentField()->GetValue(), "tuba");

    Pick(panel->GetChair(), 2);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(P(i)->GetChair(), "2nd") << i;
    Pick(panel->GetAbility(), 4);
    EXPECT_EQ(P(2)->GetAbility(), 4);
    Screenshot("performer-editor-panel");
}

TEST_F(PerformerEditorTest, AColourChangeShowsOnTheFieldAndOneUndoGivesEachItsOwnColourBack)
{
    P(1)->SetColour(VECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    P(2)->SetColour(VECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    ToolPEPanel* panel = OpenWith({ 1, 2 });
    ASSERT_NE(panel, nullptr);
    const wxColour before1 = DrawnAt(*P(1));
    const std::string before = DrillState();
    panel->GetColourPicker()->SetColour(*wxRED);
    wxColourPickerEvent event(panel->GetColourPicker(), panel->GetColourPicker()->GetId(), *wxRED);
    panel->GetColourPicker()->HandleWindowEvent(event);
    for (int i : { 1, 2 }) {
        EXPECT_FLOAT_EQ(P(i)->GetColour()[0], 1.0f) << i;
        EXPECT_FLOAT_EQ(P(i)->GetColour()[1], 0.0f) << i;
    }
    const wxColour red = DrawnAt(*P(1));
    EXPECT_GT(red.Red(), 200);
    EXPECT_LT(red.Green(), 60);
    Screenshot("performer-editor-red-markers");
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
    EXPECT_FLOAT_EQ(P(1)->GetColour()[2], 1.0f);
    EXPECT_FLOAT_EQ(P(2)->GetColour()[1], 1.0f);
    EXPECT_EQ(DrawnAt(*P(1)), before1);
}

} // namespace
