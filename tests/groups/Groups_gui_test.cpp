#include "foundation/Codes.h"
#include "frame/MainToolbar.h"
#include "model/MessagesPort.h"
#include "model/Performer.h"
#include "support/PortOverrides.h"
#include "timeline/TimelineModel.h"
#include "tools/forms/FormToolFixture.h"
#include "tools/motion/GroupNameRules.h"
#include "tools/motion/PlugSetDisplay.h"
#include "tools/motion/ToolGRPanel.h"
#include "tools/motion/ToolGroups.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

namespace {

namespace code = crv::code;

class GroupsToolTest : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        overrides.Wire(crv::ports::Messages().ShowWarning,
            [this](const wxString& text, const wxString&) { warnings.push_back(text); });
        members = PerformerListSingleton::GetInstance().GetPerformersInSubset(1, 0)->GetMemberNames();
        ASSERT_EQ(members.size(), 6u);
    }

    ToolGroups* GroupsTool() const { return dynamic_cast<ToolGroups*>(ToolSingleton::Instance()->GetCurrentTool()); }
    ToolGRPanel* GroupPanel() const
    {
        return GroupsTool() ? dynamic_cast<ToolGRPanel*>(GroupsTool()->GetPanel()) : nullptr;
    }
    void Open()
    {
        Command(code::GROUPS_TOOL);
        ASSERT_NE(GroupPanel(), nullptr);
    }

    void Press(int id)
    {
        wxWindow* button = GroupPanel()->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    static void Select(std::initializer_list<int> indexes, const std::vector<std::string>& names)
    {
        auto& list = PerformerListSingleton::GetInstance();
        list.ClearSelection();
        for (int i : indexes)
            list.SelectPerformer(names[i]);
    }
    // Types the name (as the field's text event reports it), then presses "Create New Group".
    void Create(const wxString& name, bool setSpecific, std::initializer_list<int> performers)
    {
        Select(performers, members);
        GroupPanel()->GetSetSpecificRadio()->SetValue(setSpecific);
        GroupPanel()->GetNewNameField()->SetValue(name);
        Press(ToolGRPanel::ID_CREATE);
    }
    void ChooseInTree(const wxString& label)
    {
        const wxTreeItemId item = GroupPanel()->FindTreeItem(label);
        ASSERT_TRUE(item.IsOk()) << label;
        GroupPanel()->GetTree()->SelectItem(item);
    }
    void ChooseInSetList(const wxString& name)
    {
        wxListBox* list = GroupPanel()->GetSetList();
        ASSERT_TRUE(list->SetStringSelection(name)) << name;
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(list);
        list->HandleWindowEvent(up);
    }
    void Rename(const wxString& name)
    {
        GroupPanel()->GetNameField()->ChangeValue(name);
        Press(ToolGRPanel::ID_CHANGE_NAME);
    }
    void Recolour(const wxColour& colour)
    {
        wxColourPickerCtrl* picker = GroupPanel()->GetColourPicker();
        picker->SetColour(colour);
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->HandleWindowEvent(event);
    }
    static ::Groups& UserGroups() { return PerformerListSingleton::GetInstance().GetGroups(); }
    static ::Groups& SetGroups() { return CurrentSubset().GetGroups(); }

    // The edit is one undo step: it changes the drill, an undo brings back the very bytes, a redo the edit's.
    void ExpectOneUndoStep(const char* what, const std::function<void()>& edit)
    {
        SCOPED_TRACE(what);
        const std::string before = DrillState();
        const int undos = UndoCount();
        edit();
        ASSERT_EQ(UndoCount(), undos + 1);
        const std::string after = DrillState();
        EXPECT_NE(before, after);
        Command(code::CMD_UNDO);
        EXPECT_TRUE(SameDrill(DrillState(), before));
        Command(code::CMD_REDO);
        EXPECT_TRUE(SameDrill(DrillState(), after));
    }

    crvtest::PortOverrides overrides;
    std::vector<wxString> warnings;
    std::vector<std::string> members;
};

TEST_F(GroupsToolTest, OpensFromItsMenuCommandKeyAndToolbarButton)
{
    const auto reset = [] {
        ToolSingleton::Instance()->SetTool(code::DEFAULT_TOOL);
        ASSERT_NE(ToolSingleton::Instance()->GetToolId(), code::GROUPS_TOOL);
    };
    reset();
    Command(code::GROUPS_TOOL);
    EXPECT_NE(GroupPanel(), nullptr) << "menu command";

    reset();
    // The key is the menu item's accelerator, which sends the item's command.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(code::GROUPS_TOOL);
    ASSERT_NE(item, nullptr);
    std::unique_ptr<wxAcceleratorEntry> key(item->GetAccel());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ToString(), "Ctrl+G");
    EXPECT_TRUE(item->IsEnabled());
    Command(item->GetId());
    EXPECT_NE(GroupPanel(), nullptr) << "Ctrl-G";

    reset();
    wxBitmapButton* button = frame->GetMainToolbar()->GetButtons().at(code::GROUPS_TOOL).button;
    wxCommandEvent click(wxEVT_BUTTON, code::GROUPS_TOOL);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    wxTheApp->Yield();
    EXPECT_NE(GroupPanel(), nullptr) << "tool bar button";
    EXPECT_FALSE(GroupsTool()->TakesFieldClicks());
}

TEST_F(GroupsToolTest, CreateRenameRecolourAndDeleteAreEachOneUndoStep)
{
    Open();
    // The selection is part of the drill's record: choose it before the state is taken.
    Select({ 0, 1, 2 }, members);
    ExpectOneUndoStep("create permanent", [&] { Create("Front", false, { 0, 1, 2 }); });
    ASSERT_NE(UserGroups().GetGroupByName("Front"), nullptr);
    EXPECT_EQ(UserGroups().GetGroupByName("Front")->GetMemberNames(),
        (std::vector<std::string> { members[0], members[1], members[2] }));
    EXPECT_EQ(GroupsTool()->GetCurrentGroup(), UserGroups().GetGroupByName("Front"));
    Create("Back", false, { 3, 4 });
    Select({ 5 }, members);
    ExpectOneUndoStep("create set specific", [&] { Create("Opener", true, { 5 }); });
    ASSERT_NE(SetGroups().GetGroupByName("Opener"), nullptr);
    EXPECT_EQ(GroupPanel()->GetSetList()->GetString(0), "Opener");
    // The newest user group comes first under "User".
    const wxTreeItemId user = GroupPanel()->FindTreeItem("User");
    wxTreeItemIdValue cookie;
    EXPECT_EQ(GroupPanel()->GetTree()->GetItemText(GroupPanel()->GetTree()->GetFirstChild(user, cookie)), "Back");

    ChooseInTree("Front");
    GroupPanel()->SelectGroupPermanent(GroupPanel()->GetTree()->GetSelection());
    ASSERT_FALSE(GroupsTool()->IsCurrentGroupOwned());
    ExpectOneUndoStep("rename", [&] { Rename("Wings"); });
    EXPECT_EQ(GroupPanel()->GetNameField()->GetValue(), "Wings");
    ExpectOneUndoStep("recolour", [&] { Recolour(wxColour(255, 0, 0)); });
    const VECTOR4 red = UserGroups().GetGroupByName("Wings")->GetColour();
    EXPECT_EQ(red.v[0], 1.0f);
    EXPECT_EQ(red.v[1], 0.0f);

    // The first of two user groups: its undone deletion must put it back before the other, or the bytes differ.
    ExpectOneUndoStep("delete permanent", [&] {
        ChooseInTree("Wings");
        Press(ToolGRPanel::ID_DELETE_PERMANENT);
    });
    ExpectOneUndoStep("delete set group", [&] {
        ChooseInSetList("Opener");
        Press(ToolGRPanel::ID_DELETE_SET);
    });
    EXPECT_TRUE(warnings.empty());
    Screenshot("groups_panel");
}

TEST_F(GroupsToolTest, NamesOfInstrumentsFormsAndOtherGroupsAreRefused)
{
    auto& performers = PerformerListSingleton::GetInstance();
    performers.FindPerformer(members[0])->SetInstrument("Trumpet");
    Command(code::FORM_LINE_TOOL);
    PressDragRelease(ToWindow(VECTOR3(-4.0f, 3.0f, 0.0f)), ToWindow(VECTOR3(4.0f, 3.0f, 0.0f)));
    ASSERT_EQ(FormCount(), 1);
    const wxString form = wxString::FromUTF8(FormAt(0)->GetName());
    Open();
    Create("Front", false, { 1, 2 });
    Create("Back", true, { 3 });
    Select({ 4 }, members);
    const int undos = UndoCount();

    const std::string before = DrillState();
    for (const wxString& name : { wxString("Trumpet"), form, wxString("Front"), wxString("Back") }) {
        SCOPED_TRACE(name);
        GroupPanel()->GetNewNameField()->SetValue(name);
        EXPECT_FALSE(GroupPanel()->FindWindow(ToolGRPanel::ID_CREATE)->IsEnabled());
        warnings.clear();
        Create(name, false, { 4 });
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], crv::groups::kNameTakenMessage);
    }
    EXPECT_TRUE(SameDrill(DrillState(), before));
    ChooseInSetList("Back");
    GroupPanel()->SelectGroupSet("Back");
    // Choosing the group selected its performers; the refused renames change nothing more.
    const std::string chosen = DrillState();
    for (const wxString& name : { wxString("Trumpet"), form, wxString("Front") }) {
        SCOPED_TRACE(name);
        warnings.clear();
        Rename(name);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], crv::groups::kNameTakenMessage);
    }
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_TRUE(SameDrill(DrillState(), chosen));

    // Without a name nothing is made; the message asks for one.
    warnings.clear();
    Create("", false, { 4 });
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "You must create a name for this Group");
}

TEST_F(GroupsToolTest, DeletingAFormEntryRecordsNothingAndTheDeleteButtonsHaveTheirOwnIds)
{
    Command(code::FORM_LINE_TOOL);
    PressDragRelease(ToWindow(VECTOR3(-4.0f, 3.0f, 0.0f)), ToWindow(VECTOR3(4.0f, 3.0f, 0.0f)));
    ASSERT_EQ(FormCount(), 1);
    const wxString form = wxString::FromUTF8(FormAt(0)->GetName());
    Open();
    wxWindow* permanent = GroupPanel()->FindWindow(ToolGRPanel::ID_DELETE_PERMANENT);
    wxWindow* set = GroupPanel()->FindWindow(ToolGRPanel::ID_DELETE_SET);
    ASSERT_NE(permanent, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_NE(permanent, set);

    ChooseInSetList(form);
    EXPECT_FALSE(set->IsEnabled());
    const std::string before = DrillState();
    const int undos = UndoCount();
    Press(ToolGRPanel::ID_DELETE_SET);
    EXPECT_EQ(UndoCount(), undos);
    EXPECT_TRUE(SameDrill(DrillState(), before));
    EXPECT_EQ(FormCount(), 1);

    // A form chosen in the list is current as a copy of its performers; the edit section stays off for it.
    GroupPanel()->SelectGroupSet(form);
    ASSERT_TRUE(GroupsTool()->HasCurrentGroup());
    EXPECT_TRUE(GroupsTool()->IsCurrentGroupOwned());
    EXPECT_FALSE(GroupPanel()->GetNameField()->IsEnabled());
}

TEST_F(GroupsToolTest, UndoingAcrossTheCurrentGroupLeavesNothingDangling)
{
    Open();
    Create("Front", false, { 0, 1 });
    Create("Back", false, { 2, 3 });
    ChooseInTree("Front");
    GroupPanel()->SelectGroupPermanent(GroupPanel()->GetTree()->GetSelection());
    Rename("Wings");
    ASSERT_EQ(GroupsTool()->GetCurrentGroup(), UserGroups().GetGroupByName("Wings"));

    // Deleting the current group clears the edit section.
    ChooseInTree("Wings");
    Press(ToolGRPanel::ID_DELETE_PERMANENT);
    EXPECT_FALSE(GroupsTool()->HasCurrentGroup());
    EXPECT_TRUE(GroupPanel()->GetNameField()->GetValue().empty());

    // The undone deletion brings back a new group object; the undone rename must find that one, not the old.
    Command(code::CMD_UNDO);
    ASSERT_NE(UserGroups().GetGroupByName("Wings"), nullptr);
    Command(code::CMD_UNDO);
    ASSERT_NE(UserGroups().GetGroupByName("Front"), nullptr);
    EXPECT_EQ(UserGroups().GetGroupByName("Wings"), nullptr);
    EXPECT_EQ(UserGroups().IndexOfGroup("Front") < UserGroups().IndexOfGroup("Back"), true);

    // The tool holds a group of the drill only by name: undoing its creation leaves it with none.
    GroupPanel()->SelectGroupPermanent(GroupPanel()->FindTreeItem("Back"));
    ASSERT_EQ(GroupsTool()->GetCurrentGroup(), UserGroups().GetGroupByName("Back"));
    Command(code::CMD_UNDO);
    EXPECT_EQ(UserGroups().GetGroupByName("Back"), nullptr);
    EXPECT_FALSE(GroupsTool()->HasCurrentGroup());
    EXPECT_TRUE(GroupPanel()->GetNameField()->GetValue().empty());
    EXPECT_FALSE(GroupPanel()->FindTreeItem("Back").IsOk());
    // An edit after that changes nothing and records nothing.
    const int undos = UndoCount();
    Recolour(wxColour(0, 0, 255));
    Rename("Again");
    EXPECT_EQ(UndoCount(), undos);
}

TEST_F(GroupsToolTest, ABranchOfTheTreeSelectsTheUnionOfItsGroups)
{
    Open();
    Create("Front", false, { 0, 1 });
    Create("Back", false, { 1, 2 });
    GroupPanel()->SelectGroupPermanent(GroupPanel()->FindTreeItem("User"));
    ASSERT_TRUE(GroupsTool()->IsCurrentGroupOwned());
    EXPECT_EQ(GroupsTool()->GetCurrentGroup()->GetName(), "TEMP");
    // Newest first: "Back", then "Front"; each performer once.
    EXPECT_EQ(PerformerListSingleton::GetInstance().GetSelectionGroup()->GetMemberNames(),
        (std::vector<std::string> { members[1], members[2], members[0] }));
    EXPECT_FALSE(GroupPanel()->GetNameField()->IsEnabled());
    // The panel's refresh shows both lists in that order, and so does a second one that changes nothing.
    wxArrayString shown;
    for (int i : { 1, 2, 0 })
        shown.push_back(wxString::FromUTF8(members[i]));
    for (int refresh = 0; refresh < 2; ++refresh) {
        GroupPanel()->UpdateToolDisplay();
        EXPECT_EQ(GroupPanel()->GetSelectionList()->GetStrings(), shown) << refresh;
        EXPECT_EQ(GroupPanel()->GetMembersList()->GetStrings(), shown) << refresh;
    }
}

TEST_F(GroupsToolTest, InstrumentGroupsFollowTheCatalogueFamilies)
{
    auto& performers = PerformerListSingleton::GetInstance();
    const char* instruments[] = { "tenor", "bass14", "snare", "tenor", "", "" };
    for (int i = 0; i < 6; ++i)
        performers.FindPerformer(members[i])->SetInstrument(instruments[i]);
    Open();
    wxTreeCtrl* tree = GroupPanel()->GetTree();
    const auto children = [tree](const wxTreeItemId& parent) {
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
            labels.push_back(tree->GetItemText(c));
        return labels;
    };
    // Families, sub-families and instruments in the catalogue's order, not the performers'.
    EXPECT_EQ(children(tree->GetRootItem()), (std::vector<wxString> { "Percussion", "User" }));
    EXPECT_EQ(children(GroupPanel()->FindTreeItem("Percussion")), (std::vector<wxString> { "Battery", "Bass Drums" }));
    EXPECT_EQ(children(GroupPanel()->FindTreeItem("Battery")), (std::vector<wxString> { "snare", "tenor" }));

    GroupPanel()->SelectGroupPermanent(GroupPanel()->FindTreeItem("tenor"));
    ASSERT_TRUE(GroupsTool()->IsCurrentGroupOwned());
    EXPECT_EQ(GroupsTool()->GetCurrentGroup()->GetMemberNames(), (std::vector<std::string> { members[0], members[3] }));
    GroupPanel()->SelectGroupPermanent(GroupPanel()->FindTreeItem("Percussion"));
    EXPECT_EQ(performers.GetSelectionCount(), 4);
    EXPECT_EQ(GroupPanel()->GetMembersList()->GetCount(), 4u);

    Create("Wings", false, { 4, 5 });
    tree->ExpandAll();
    GroupPanel()->ExpandSecondSection();
    Screenshot("groups_panel_catalogue");

    GroupPanel()->GetShowStatic()->SetValue(false);
    wxCommandEvent toggle(wxEVT_CHECKBOX);
    GroupPanel()->OnCheckShowGroups(toggle);
    EXPECT_EQ(children(tree->GetRootItem()), (std::vector<wxString> { "User" }));
    GroupPanel()->GetShowUser()->SetValue(false);
    GroupPanel()->OnCheckShowGroups(toggle);
    EXPECT_TRUE(children(tree->GetRootItem()).empty());
}

// Every click on the field refreshes the pane: the branches the user opened stay open and the chosen group stays
// chosen, so "Select Group" can be pressed again at once.
TEST_F(GroupsToolTest, FieldClicksKeepTheTreesOpenBranchesAndItsChoice)
{
    auto& performers = PerformerListSingleton::GetInstance();
    const char* instruments[] = { "tenor", "bass14", "snare", "tenor", "", "" };
    for (int i = 0; i < 6; ++i)
        performers.FindPerformer(members[i])->SetInstrument(instruments[i]);
    Open();
    Create("Wings", false, { 4, 5 });
    wxTreeCtrl* tree = GroupPanel()->GetTree();
    tree->Expand(GroupPanel()->FindTreeItem("Percussion"));
    tree->Expand(GroupPanel()->FindTreeItem("Battery"));
    ChooseInTree("tenor");
    const VECTOR3 at = performers.FindPerformer(members[2])->GetCurrentPosition();
    for (const VECTOR3& where : { at, VECTOR3(at.x, at.y + 3.0f, 0.0f) }) {
        ClickAt(where);
        SCOPED_TRACE(where.y);
        ASSERT_TRUE(GroupPanel()->FindTreeItem("Percussion").IsOk());
        EXPECT_TRUE(tree->IsExpanded(GroupPanel()->FindTreeItem("Percussion")));
        EXPECT_TRUE(tree->IsExpanded(GroupPanel()->FindTreeItem("Battery")));
        EXPECT_FALSE(tree->IsExpanded(GroupPanel()->FindTreeItem("User"))) << "a closed branch stays closed";
        ASSERT_TRUE(tree->GetSelection().IsOk());
        EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "tenor");
    }
    EXPECT_EQ(performers.GetSelectionCount(), 0) << "the last click was on empty field";
    Press(ToolGRPanel::ID_SELECT_PERMANENT);
    EXPECT_EQ(performers.GetSelectionGroup()->GetMemberNames(), (std::vector<std::string> { members[0], members[3] }));
}

TEST_F(GroupsToolTest, SetDisplayShowsTheTimelineCountRangeAndKeepsItsArrowClicks)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    while (sets.GetNumberOfSets() < 3)
        sets.AddNewSet(8, -1, false, true);
    sets.GetDrillSetAt(3)->InsertSubset(1, std::make_unique<Subset>());
    auto* panel = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    PlugSetDisplay display(panel, sizer, true, true, true);
    panel->SetSizer(sizer);
    EXPECT_EQ(display.GetStartText()->GetLabel(), "Set: x  Subet: y");
    EXPECT_EQ(display.GetEndText()->GetLabel(), "Set: x  Subet: y");

    CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    const CountRange kept = range;
    range.SetStart(CountPosition(1, 0, 0));
    range.SetEnd(CountPosition(3, 4, 1));
    display.Update();
    EXPECT_EQ(display.GetStartText()->GetLabel(), "Set 1");
    EXPECT_EQ(display.GetEndText()->GetLabel(), "Set 3 Subset 1");
    range = kept;

    int reached = 0;
    panel->Bind(wxEVT_BUTTON, [&reached](wxCommandEvent&) { ++reached; });
    for (int id : { 1013, 1014 }) {
        wxWindow* arrow = panel->FindWindow(id);
        ASSERT_NE(arrow, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(arrow);
        arrow->HandleWindowEvent(click);
    }
    EXPECT_EQ(reached, 0);
    panel->Destroy();
}

} // namespace
