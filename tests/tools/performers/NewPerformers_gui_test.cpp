// The new-performers tool in the main window: a chosen equipment item and amount make one selected bull-pen row,
// undone in one step; an ensemble file makes its rows in one undo step, and its non-ASCII names and tags survive a
// save and a load; a cancelled file dialog changes nothing.

#include "field/BullPen.h"
#include "forms/FormLine.h"
#include "model/Performer.h"
#include "tools/performers/PerformerPanelFixture.h"
#include "tools/performers/PerformerToolIds.h"
#include "tools/performers/ToolNPPanel.h"
#include "widgets/myPropertiesButtonHalf.h"

#include <fstream>

namespace {

class NewPerformersTest : public performertest::PerformerPanelTest {
protected:
    ToolNPPanel* Open() { return OpenPanel<ToolNPPanel>(crv::code::NEW_PERFORMER_TOOL); }
    // A second set, the drill at its count 3, nothing to undo, and the tool open.
    ToolNPPanel* OpenAtSetTwo()
    {
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.AddNewSet(8, -1, true, true);
        sets.SetCurrentSetAndCount(2, 3);
        UndoSingleton::GetInstance().Clear();
        return Open();
    }
};

int BullPenRows()
{
    return static_cast<int>(Gui::GetInstance()->GetBullPen().GetLines().size());
}

std::vector<std::string> SelectedNames()
{
    return PerformerListSingleton::GetInstance().GetSelectionGroup(true)->GetMemberNames();
}

TEST_F(NewPerformersTest, AddMakesOneSelectedBullPenRowThatOneUndoRemoves)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto* panel = OpenAtSetTwo();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetAddButton()->IsEnabled());
    Choose(*panel->GetTree(), "Brass");
    EXPECT_FALSE(panel->GetAddButton()->IsEnabled());
    Choose(*panel->GetTree(), "trumpet");
    EXPECT_TRUE(panel->GetAddButton()->IsEnabled());
    Screenshot("new-performers-panel");

    const std::string before = DrillState();
    panel->GetAmount()->SetValue(3);
    Press(panel->GetAddButton());

    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_EQ(list.GetPerformerCount(), 9);
    EXPECT_EQ(BullPenRows(), 1);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string> { "7", "8", "9" }));
    EXPECT_EQ(list.GetPerformerByName("9")->GetTag(), "T3");
    EXPECT_EQ(sets.GetCurrentSet(), 1);
    EXPECT_EQ(sets.GetCurrentCount(), 0);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), crv::code::MODE_PERFORMER);
    EXPECT_EQ(UndoCount(), 1);
    Screenshot("new-performers-added");
    ExpectLastStepUndoneExactly(before);
    EXPECT_EQ(list.GetPerformerCount(), 6);
    EXPECT_EQ(BullPenRows(), 0);
}

TEST_F(NewPerformersTest, AnEnsembleFileBecomesRowsInOneUndoStepAndKeepsEveryCharacter)
{
    const std::string path = TempPath("band-with-names.json");
    std::ofstream(path) << R"({"type":"CorvantaEnsemble","performers":[
        {"type":"musician","id":"1","name":"Zoë","tag":"小号","instrument":"trumpet","chair":"1st","marker":"A"},
        {"type":"musician","id":"2","name":"Ann","tag":"S1","instrument":"snare","chair":"","marker":"../../x"},
        {"type":"guard","id":"3","name":"Éa","tag":"G1","instrument":"Flag","chair":"","marker":"B"},
        {"type":"prop","id":"4","name":"Cart","tag":"P","instrument":"cart","chair":"","marker":""}]})";
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::string before = DrillState();
    dialogs.paths = { wxString::FromUTF8(path) };
    Press(panel->GetLoadButton());

    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_EQ(list.GetPerformerCount(), 9);
    EXPECT_EQ(BullPenRows(), 3);
    // Snare sorts before trumpet; the guard comes last.
    EXPECT_EQ(list.GetPerformerByName("7")->GetTag(), "S1");
    EXPECT_EQ(list.GetPerformerByName("7")->GetMarker(), "");
    EXPECT_EQ(list.GetPerformerByName("9")->GetModelName(), "Sally");
    EXPECT_EQ(UndoCount(), 1);
    ExpectLastStepUndoneExactly(before);
    UndoSingleton::GetInstance().Redo();

    const wxString drill = wxString::FromUTF8(TempPath("names.drl"));
    dialogs.paths = { wxString::FromUTF8(TempPath("names.Crv")) };
    ASSERT_TRUE(frame->Save(drill));
    frame->NewDrill();
    ASSERT_EQ(list.GetPerformerCount(), 0);
    ASSERT_TRUE(frame->Load(drill, false));
    ASSERT_EQ(list.GetPerformerCount(), 9);
    EXPECT_EQ(list.GetPerformerByName("8")->GetPersonName(), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(list.GetPerformerByName("8")->GetTag(), "小号");
    EXPECT_EQ(list.GetPerformerByName("9")->GetPersonName(), wxString::FromUTF8("Éa"));
}

TEST_F(NewPerformersTest, ACancelledEnsembleDialogLeavesTheDrillWhereItWas)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto* panel = OpenAtSetTwo();
    ASSERT_NE(panel, nullptr);
    const std::string before = DrillState();
    Press(panel->GetLoadButton());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0], "Choose an ensemble file to open");
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(sets.GetCurrentSet(), 2);
    EXPECT_EQ(sets.GetCurrentCount(), 3);
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
