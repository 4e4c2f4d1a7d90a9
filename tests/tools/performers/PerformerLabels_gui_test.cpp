// The performer label tool in the main window: its Labels section follows the selection, a direction button and the
// length buttons change the selected labels on the field as one undo step each, and the label font changes only
// through an OK of its dialog, which is then one undo step; a cancelled dialog adds none.

#include "app/GlobalSettings.h"
#include "model/Performer.h"
#include "tools/performers/LabelFontChooser.h"
#include "tools/performers/PerformerPanelFixture.h"
#include "tools/performers/ToolPLPanel.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrl.h"

#include <wx/clrpicker.h>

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
    auto& list = PerformerListSingleton::GetInstance();
    list.ClearSelection();
    for (const char* name : { "1", "2", "3" })
        list.SelectPerformer(name);
    ToolPLPanel* panel = Open();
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

} // namespace
