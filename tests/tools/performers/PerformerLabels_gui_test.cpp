// The performer label tool in the main window: its Labels section follows the selection, a direction button and the
// length buttons change the selected labels on the field as one undo step each, and the label font changes only
// through an OK of its dialog, which is then one undo step; a cancelled dialog adds none.

#include "app/GlobalSettings.h"
#include "forms/FormLine.h"
#include "model/DrillSet.h"
#include "model/Performer.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/performers/LabelFontChooser.h"
#include "tools/performers/PerformerPanelFixture.h"
#include "tools/performers/ToolPLPanel.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"

#include <wx/clrpicker.h>

#include <cmath>

using performertest::PerformerPanelTest;

namespace {

class PerformerLabelsTest : public PerformerPanelTest {
protected:
    void TearDown() override
    {
        LabelFontChooser::SetAsker(nullptr);
        PerformerPanelTest::TearDown();
    }
    static std::shared_ptr<Performer> P(int i)
    {
        return PerformerListSingleton::GetInstance().GetPerformerByName(std::to_string(i));
    }
    // The tool opened with performers 1, 2 and 3 selected.
    ToolPLPanel* OpenWithThreeSelected()
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (const char* name : { "1", "2", "3" })
            list.SelectPerformer(name);
        return Open();
    }
    ToolPLPanel* Open()
    {
        auto* panel = OpenPanel<ToolPLPanel>(crv::code::PERFORMER_LABEL_TOOL);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
};

TEST_F(PerformerLabelsTest, TheLabelsSectionFollowsTheSelection)
{
    PerformerListSingleton::GetInstance().ClearSelection();
    ToolPLPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetFollowForm()->IsEnabled());
    EXPECT_FALSE(panel->GetDirectionButton(1003)->IsEnabled());
    EXPECT_TRUE(panel->GetAdjustOnForms()->GetCheckBox()->IsEnabled());
    EXPECT_TRUE(panel->GetColourPicker()->IsEnabled());
    EXPECT_TRUE(panel->GetSideFlag());
    EXPECT_FALSE(panel->GetAlternateFlag());
    PerformerListSingleton::GetInstance().SelectPerformer("1");
    ToolSingleton::Instance()->UpdateToolDisplay();
    EXPECT_TRUE(panel->GetFollowForm()->IsEnabled());
    EXPECT_TRUE(panel->GetDirectionButton(1003)->IsEnabled());
}

TEST_F(PerformerLabelsTest, DirectionAndLengthChangeTheSelectedLabelsAndUndoInOneStep)
{
    ToolPLPanel* panel = OpenWithThreeSelected();
    ASSERT_NE(panel, nullptr);

    std::string before = DrillState();
    Press(panel->GetDirectionButton(1003));
    EXPECT_EQ(panel->GetRotation()->GetValue(), 270);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(P(i)->GetLabelDirection(1, 0).x, 1.0f, 1e-4f) << i;
        EXPECT_NEAR(P(i)->GetLabelDirection(1, 0).y, 0.0f, 1e-4f) << i;
    }
    EXPECT_NEAR(P(4)->GetLabelDirection(1, 0).y, 1.0f, 1e-4f);
    ExpectLastStepUndoneExactly(before);
    UndoSingleton::GetInstance().Redo();

    before = DrillState();
    Press(panel->GetPlus());
    Press(panel->GetPlus());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(P(i)->GetLabelLength(1, 0), 70.0f) << i;
    EXPECT_FLOAT_EQ(P(4)->GetLabelLength(1, 0), 40.0f);
    Screenshot("labels-panel-and-labelled-band");
    ExpectStepsUndoneExactly(2, before);
}

TEST_F(PerformerLabelsTest, OnlyAnOkOfTheFontDialogChangesTheFontAndIsOneUndoStep)
{
    ToolPLPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto& list = PerformerListSingleton::GetInstance();
    const wxFont original = list.GetLabelFont();
    int asked = 0;
    LabelFontChooser::SetAsker([&](wxWindow*, const wxFont&) -> std::optional<wxFont> {
        ++asked;
        return std::nullopt;
    });
    Press(panel->GetLabelFont());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(UndoCount(), 0);

    const wxFont chosen(wxFontInfo(17).Family(wxFONTFAMILY_ROMAN).Bold());
    LabelFontChooser::SetAsker([&](wxWindow*, const wxFont&) -> std::optional<wxFont> { return chosen; });
    const std::string before = DrillState();
    Press(panel->GetLabelFont());
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(list.GetLabelFont().GetPointSize(), 17);
    ExpectLastStepUndoneExactly(before);
    EXPECT_TRUE(list.GetLabelFont() == original);
}

TEST_F(PerformerLabelsTest, FollowFormTurnsOnlyTheLabelsOfTheSelectedPerformersOnTheForm)
{
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(-3.0f, -3.0f), 0);
    line->SetPoint(VECTOR2(-2.0f, -3.0f), 1);
    line->SetComplete(true);
    line->SetInterval(1.0f / 0.1875f);
    ASSERT_TRUE(DrillSetListSingleton::GetInstance().FindDrillSet(1)->AddForm(line, 1, false));
    line->CalculateDots();
    ASSERT_GE(line->GetDotCount(), 2);
    ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
    ASSERT_TRUE(line->PutPerformerOnDot("2", line->GetDotCount() - 1));
    line->MoveAllPerformers();
    line->SetInactiveState();
    for (int i = 1; i <= 3; ++i)
        P(i)->SetLabel(VECTOR2(1.0f, 0.0f), 70.0f, 1, 0);
    ToolPLPanel* panel = OpenWithThreeSelected();
    ASSERT_NE(panel, nullptr);
    UndoSingleton::GetInstance().Clear();
    const std::string before = DrillState();
    Press(panel->GetFollowForm());
    for (int i = 1; i <= 2; ++i) {
        EXPECT_FLOAT_EQ(P(i)->GetLabelLength(1, 0), 30.0f) << i;
        EXPECT_NEAR(std::fabs(P(i)->GetLabelDirection(1, 0).y), 1.0f, 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(P(3)->GetLabelLength(1, 0), 70.0f);
    EXPECT_FLOAT_EQ(P(3)->GetLabelDirection(1, 0).x, 1.0f);
    const float side1 = P(1)->GetLabelDirection(1, 0).y;
    ExpectLastStepUndoneExactly(before);

    // "Side 2" puts them on the other side of the line.
    wxWindow* radio = panel->GetSide2()->GetRadioButton();
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->HandleWindowEvent(event);
    EXPECT_FALSE(panel->GetSideFlag());
    EXPECT_NEAR(P(1)->GetLabelDirection(1, 0).y, -side1, 1e-4f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelLength(1, 0), 30.0f);
}

} // namespace
