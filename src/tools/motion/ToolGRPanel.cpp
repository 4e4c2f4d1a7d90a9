#include "tools/motion/ToolGRPanel.h"

#include "equipment/EquipmentCatalogue.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Groups.h"
#include "model/MessagesPort.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "tools/motion/GroupNameRules.h"
#include "tools/motion/ListedNames.h"
#include "tools/motion/ToolGroups.h"
#include "undo/UAGroupEdit.h"
#include "undo/UndoSingleton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <cstdlib>
#include <set>

namespace {

const char* const kCaption = "Corvanta";

// The members' names as a list shows them.
wxArrayString Texts(const Group* group)
{
    wxArrayString texts;
    if (!group)
        return texts;
    const std::vector<std::string> names = group->GetMemberNames();
    texts.reserve(names.size());
    for (const std::string& name : names)
        texts.push_back(wxString::FromUTF8(name));
    return texts;
}

// What a tree item stands for: a user group (is-group) or, by its untranslated name, a branch or an instrument.
class GroupTreeItemData : public wxTreeItemData {
public:
    GroupTreeItemData(bool isGroup, const wxString& name)
        : m_isGroup(isGroup)
        , m_name(name)
    {
    }
    bool IsGroup() const { return m_isGroup; }
    const wxString& GetName() const { return m_name; }

private:
    bool m_isGroup;
    wxString m_name;
};

GroupTreeItemData* DataOf(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    return item.IsOk() ? static_cast<GroupTreeItemData*>(tree.GetItemData(item)) : nullptr;
}

// The child of parent whose data carries the name; invalid when none.
wxTreeItemId ChildNamed(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& name)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        if (GroupTreeItemData* data = DataOf(tree, child); data && data->GetName() == name)
            return child;
    return wxTreeItemId();
}

std::string Narrow(const wxString& text)
{
    // Group names are kept as UTF-8, as the instrument groups and the drill file keep them.
    return std::string(text.utf8_str());
}

Groups& PermanentGroups()
{
    return PerformerListSingleton::GetInstance().GetGroups();
}

Subset* CurrentSubset()
{
    return DrillSetListSingleton::GetInstance().GetSubset(-1, -1);
}

UAGroupEdit::Place SubsetPlace()
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    return { false, set, subset };
}

bool IsInternalGroup(const Group& group)
{
    const std::string name = group.GetName();
    // The selection scratch group, the clipboard, the draw callbacks and copies of subset groups are the
    // program's own.
    return name == "SELECTION2" || name == "COPY" || group.GetKind() != Group::kPerformerGroup || group.IsSubsetGroup();
}

void Warn(const char* text)
{
    crv::ports::Messages().ShowWarning(wxGetTranslation(text), kCaption);
}

void RefreshFrame()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolGRPanel::ToolGRPanel(wxWindow* parent)
    : ToolPanel(parent, true)
{
    const int labelFlags = wxRIGHT | wxTOP | wxBOTTOM;
    auto label = [this, labelFlags](wxBoxSizer* section, const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, labelFlags, 5);
    };
    auto control = [](wxBoxSizer* section, wxWindow* window, bool secondOfPair = false) {
        section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | (secondOfPair ? wxLEFT | wxRIGHT | wxBOTTOM : wxALL), 5);
    };
    auto button = [this](int id, const char* text) { return new myPropertiesButton(this, id, wxGetTranslation(text)); };

    wxBoxSizer* select = GetFirstSection(_("Select"));
    label(select, "Permanent Groups:");
    m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxSize(112, 200),
        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT, wxDefaultValidator, "treeCtrl");
    control(select, m_tree);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    m_showStatic = new mySkinCheckBox(this, wxID_ANY, _("Show Static Groups"));
    m_showUser = new mySkinCheckBox(this, wxID_ANY, _("Show User Groups"));
    m_showStatic->SetValue(true);
    m_showUser->SetValue(true);
    checks->Add(m_showStatic, 0, wxALL, 5);
    checks->Add(m_showUser, 0, wxALL, 5);
    select->Add(checks, 0, wxALIGN_CENTER_HORIZONTAL);
    m_selectPermanent = button(ID_SELECT_PERMANENT, "Select Group");
    m_deletePermanent = button(ID_DELETE_PERMANENT, "Delete Group");
    control(select, m_selectPermanent);
    control(select, m_deletePermanent, true);
    m_deletePermanent->Enable(false);
    label(select, "Current Set Groups:");
    m_setList = new wxListBox(
        this, ID_SET_LIST, wxDefaultPosition, wxSize(112, 120), 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "listBox");
    control(select, m_setList);
    m_selectSet = button(ID_SELECT_SET, "Select Group");
    m_deleteSet = button(ID_DELETE_SET, "Delete Group");
    control(select, m_selectSet);
    control(select, m_deleteSet, true);

    wxBoxSizer* create = GetSecondSection(_("Create"));
    label(create, "Current Selection:");
    m_selection = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxSize(112, 120), 0, nullptr, 0, wxDefaultValidator, "listBox");
    control(create, m_selection);
    label(create, "Name of New Group:");
    m_newName = new CrvTextCtrl(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20), 0, wxDefaultValidator, "text");
    control(create, m_newName);
    label(create, "Group Type:");
    auto* radios = new wxBoxSizer(wxVERTICAL);
    m_permanent = new mySkinRadioButton(
        this, ID_PERMANENT, _("Permanent"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP, "wxSkinRadioButton");
    m_setSpecific = new mySkinRadioButton(
        this, ID_SET_SPECIFIC, _("Set Specific"), wxDefaultPosition, wxDefaultSize, 0, "wxSkinRadioButton");
    m_permanent->SetValue(true);
    m_setSpecific->SetValue(false);
    radios->Add(m_permanent, 0, wxALL, 5);
    radios->Add(m_setSpecific, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    create->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL);
    m_create = button(ID_CREATE, "Create New Group");
    control(create, m_create);
    m_create->Enable(false);

    wxBoxSizer* edit = GetThirdSection(_("Edit"));
    label(edit, "Group Name:");
    m_name = new CrvTextCtrl(
        this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(112, 20), 0, wxDefaultValidator, "text");
    control(edit, m_name);
    m_changeName = button(ID_CHANGE_NAME, "Change Group Name");
    control(edit, m_changeName, true);
    label(edit, "Group Color:");
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
        wxDefaultValidator, "colourpicker");
    control(edit, m_colour);
    label(edit, "Performers in Group:");
    m_members = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxSize(112, 120), 0, nullptr, 0, wxDefaultValidator, "listBox");
    control(edit, m_members);

    LayoutSections();
    Layout();
    CollapseSecondSection(false);
    CollapseThirdSection(false);

    m_newName->Bind(wxEVT_TEXT, &ToolGRPanel::OnTextNewGroupName, this);
    m_showStatic->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckShowGroups), nullptr, this);
    m_showUser->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckShowGroups), nullptr, this);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolGRPanel::OnColourPickerGroup, this);
    m_setList->Bind(wxEVT_LEFT_UP, &ToolGRPanel::OnListSetGroupsLeftUp, this);
    m_setList->Bind(wxEVT_LISTBOX_DCLICK, &ToolGRPanel::OnListSetGroupsDoubleClick, this);
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &ToolGRPanel::OnTreeGroupsActivated, this);
}

ToolGRPanel::~ToolGRPanel()
{
    m_newName->Unbind(wxEVT_TEXT, &ToolGRPanel::OnTextNewGroupName, this);
    m_showStatic->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckShowGroups), nullptr, this);
    m_showUser->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolGRPanel::OnCheckShowGroups), nullptr, this);
    m_colour->Unbind(wxEVT_COLOURPICKER_CHANGED, &ToolGRPanel::OnColourPickerGroup, this);
    m_setList->Unbind(wxEVT_LEFT_UP, &ToolGRPanel::OnListSetGroupsLeftUp, this);
    m_setList->Unbind(wxEVT_LISTBOX_DCLICK, &ToolGRPanel::OnListSetGroupsDoubleClick, this);
    m_tree->Unbind(wxEVT_TREE_ITEM_ACTIVATED, &ToolGRPanel::OnTreeGroupsActivated, this);
}

void ToolGRPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    crv::motion::ShowNames(*m_selection, Texts(PerformerListSingleton::GetInstance().GetSelectionGroup(false)));
    prv_RebuildGroupLists();
    Group* current = m_tool ? m_tool->GetCurrentGroup() : nullptr;
    if (!current) {
        m_name->ChangeValue(wxEmptyString);
        m_colour->SetColour(wxColour(255, 255, 255));
        m_members->Clear();
        EnableSection(2, false);
        return;
    }
    EnableSection(2, !m_tool->IsCurrentGroupOwned());
    m_name->ChangeValue(wxString::FromUTF8(current->GetName()));
    const VECTOR4& c = current->GetColour();
    m_colour->SetColour(wxColour(static_cast<unsigned char>(c.v[0] * 255), static_cast<unsigned char>(c.v[1] * 255),
        static_cast<unsigned char>(c.v[2] * 255), 255));
    prv_FillMembersList(*current);
}

void ToolGRPanel::prv_FillMembersList(const Group& group)
{
    crv::motion::ShowNames(*m_members, Texts(&group));
}

// An item's place in the tree by the untranslated names from the top branch down, which a rebuilt tree keeps.
wxString ToolGRPanel::prv_PathOf(const wxTreeItemId& item) const
{
    wxString path;
    for (wxTreeItemId at = item; at.IsOk() && at != m_tree->GetRootItem(); at = m_tree->GetItemParent(at))
        if (GroupTreeItemData* data = DataOf(*m_tree, at))
            path = data->GetName() + "/" + path;
    return path;
}

void ToolGRPanel::prv_CollectExpanded(const wxTreeItemId& from, std::set<wxString>& paths) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(from, cookie); child.IsOk();
         child = m_tree->GetNextChild(from, cookie)) {
        if (!m_tree->ItemHasChildren(child) || !m_tree->IsExpanded(child))
            continue;
        paths.insert(prv_PathOf(child));
        prv_CollectExpanded(child, paths);
    }
}

void ToolGRPanel::prv_RestoreTree(
    const wxTreeItemId& from, const std::set<wxString>& expanded, const wxString& selected)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(from, cookie); child.IsOk();
         child = m_tree->GetNextChild(from, cookie)) {
        const wxString path = prv_PathOf(child);
        if (path == selected)
            m_tree->SelectItem(child);
        if (m_tree->ItemHasChildren(child) && expanded.count(path)) {
            m_tree->Expand(child);
            prv_RestoreTree(child, expanded, selected);
        }
    }
}

// The lists are rebuilt with every refresh of the panel (a click on the field is one): the branches the user
// opened stay open and the chosen item stays chosen, so a group can be picked again without unfolding the tree.
void ToolGRPanel::prv_RebuildGroupLists()
{
    std::set<wxString> expanded;
    wxString selected;
    if (const wxTreeItemId root = m_tree->GetRootItem(); root.IsOk()) {
        prv_CollectExpanded(root, expanded);
        selected = prv_PathOf(m_tree->GetSelection());
    }
    const wxString chosenInSet = m_setList->GetStringSelection();
    prv_FillTree();
    if (!expanded.empty() || !selected.empty())
        prv_RestoreTree(m_tree->GetRootItem(), expanded, selected);
    prv_FillSetList();
    if (!chosenInSet.empty())
        m_setList->SetStringSelection(chosenInSet);
}

void ToolGRPanel::prv_FillTree()
{
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(_("All"), -1, -1, new GroupTreeItemData(false, "All"));
    if (m_showStatic->GetValue()) {
        auto instruments = PerformerListSingleton::GetInstance().GetInstrumentGroups();
        for (const auto& entry : EquipmentCatalogue::GetInstance().GetEquipmentList()) {
            if (!instruments->GetGroupByName(Narrow(entry->_name)))
                continue;
            const wxString& family = entry->root1[0];
            const wxString& subFamily = entry->root1[1];
            wxTreeItemId familyItem = ChildNamed(*m_tree, root, family);
            if (!familyItem.IsOk())
                familyItem
                    = m_tree->AppendItem(root, wxGetTranslation(family), -1, -1, new GroupTreeItemData(false, family));
            wxTreeItemId subItem = ChildNamed(*m_tree, familyItem, subFamily);
            if (!subItem.IsOk())
                subItem = m_tree->AppendItem(
                    familyItem, wxGetTranslation(subFamily), -1, -1, new GroupTreeItemData(false, subFamily));
            if (!ChildNamed(*m_tree, subItem, entry->_name).IsOk())
                m_tree->AppendItem(
                    subItem, wxGetTranslation(entry->_name), -1, -1, new GroupTreeItemData(false, entry->_name));
        }
    }
    if (m_showUser->GetValue()) {
        const wxTreeItemId user = m_tree->AppendItem(root, _("User"), -1, -1, new GroupTreeItemData(false, "User"));
        const Groups& groups = PermanentGroups();
        for (int i = groups.GetSize() - 1; i >= 0; --i) {
            const Group* group = groups.GetGroupAt(i);
            if (IsInternalGroup(*group))
                continue;
            const wxString name = wxString::FromUTF8(group->GetName());
            m_tree->AppendItem(user, name, -1, -1, new GroupTreeItemData(true, name));
        }
    }
}

void ToolGRPanel::prv_FillSetList()
{
    m_setList->Clear();
    if (Subset* subset = CurrentSubset()) {
        if (crv::SubsetFormsBase* forms = subset->GetForms())
            for (int i = 0; i < forms->GetCount(); ++i)
                if (auto form = forms->GetAt(i))
                    m_setList->Insert(wxString::FromUTF8(form->GetName()), 0);
        const Groups& groups = subset->GetGroups();
        for (int i = groups.GetSize() - 1; i >= 0; --i)
            m_setList->Insert(wxString::FromUTF8(groups.GetGroupAt(i)->GetName()), 0);
    }
}

wxTreeItemId ToolGRPanel::prv_Find(const wxTreeItemId& from, const wxString& label) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(from, cookie); child.IsOk();
         child = m_tree->GetNextChild(from, cookie)) {
        if (m_tree->GetItemText(child) == label)
            return child;
        if (wxTreeItemId found = prv_Find(child, label); found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

wxTreeItemId ToolGRPanel::FindTreeItem(const wxString& label) const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    return root.IsOk() ? prv_Find(root, label) : wxTreeItemId();
}

void ToolGRPanel::prv_EnablePermanentButtons(bool enableDelete, bool enableSelect)
{
    m_deletePermanent->Enable(enableDelete);
    m_selectPermanent->Enable(enableSelect);
    m_deletePermanent->Refresh();
    m_selectPermanent->Refresh();
}

void ToolGRPanel::prv_EnableSetButtons(bool enableDelete, bool enableSelect)
{
    m_deleteSet->Enable(enableDelete);
    m_selectSet->Enable(enableSelect);
    m_deleteSet->Refresh();
    m_selectSet->Refresh();
}

void ToolGRPanel::OnTreeGroupsSelChanged(wxTreeEvent&)
{
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk()) {
        prv_EnablePermanentButtons(false, false);
        return;
    }
    m_setList->SetSelection(wxNOT_FOUND);
    prv_EnableSetButtons(false, false);
    GroupTreeItemData* data = DataOf(*m_tree, item);
    prv_EnablePermanentButtons(data && data->IsGroup(), true);
}

void ToolGRPanel::prv_OnSetGroupChosen()
{
    const wxString chosen = m_setList->GetStringSelection();
    m_tree->UnselectAll();
    prv_EnablePermanentButtons(false, false);
    m_setList->SetStringSelection(chosen);
    if (chosen.empty()) {
        prv_EnableSetButtons(false, false);
        return;
    }
    prv_EnableSetButtons(!(m_tool && m_tool->IsAForm(Narrow(chosen))), true);
}

void ToolGRPanel::prv_CollectBranch(const wxTreeItemId& item, Group& collected)
{
    if (m_tree->ItemHasChildren(item)) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
             child = m_tree->GetNextChild(item, cookie))
            prv_CollectBranch(child, collected);
        return;
    }
    GroupTreeItemData* data = DataOf(*m_tree, item);
    if (!data || !m_tool)
        return;
    auto leaf = m_tool->GetGroupByName(Narrow(data->GetName()), true);
    PerformerGroup scratch("TEMP");
    scratch.InsertGroup(collected);
    scratch.InsertGroup(*leaf);
    static_cast<Group&>(collected) = scratch;
}

void ToolGRPanel::SelectGroupPermanent(const wxTreeItemId& item)
{
    if (!item.IsOk() || !m_tool)
        return;
    if (m_tree->ItemHasChildren(item)) {
        PerformerGroup branch("branch");
        prv_CollectBranch(item, branch);
        m_tool->SetCurrentGroupCopy(&branch);
    } else if (GroupTreeItemData* data = DataOf(*m_tree, item)) {
        m_tool->SetCurrentGroup(Narrow(data->GetName()), true);
    }
    if (Group* current = m_tool->GetCurrentGroup())
        PerformerListSingleton::GetInstance().AddGroupToSelection(*current, true);
    else
        wxLogDebug("Trying to set empty Group!");
    RefreshFrame();
}

void ToolGRPanel::SelectGroupSet(const wxString& name)
{
    if (name.empty() || !m_tool)
        return;
    m_tool->SetCurrentGroup(Narrow(name), false);
    if (Group* current = m_tool->GetCurrentGroup())
        PerformerListSingleton::GetInstance().AddGroupToSelection(*current, true);
    RefreshFrame();
}

void ToolGRPanel::OnButtonCreateGroup(wxCommandEvent&)
{
    PerformerGroup* selected = PerformerListSingleton::GetInstance().GetSelectionGroup(false);
    const std::string name = Narrow(m_newName->GetValue());
    if (!selected || name.empty()) {
        Warn("You must create a name for this Group");
        RefreshFrame();
        return;
    }
    if (crv::groups::CheckGroupName(name, crv::groups::TakenGroupNames()) != crv::groups::NameVerdict::Free) {
        Warn(crv::groups::kNameTakenMessage);
        return;
    }
    const bool permanent = m_permanent->GetValue();
    const UAGroupEdit::Place place = permanent ? UAGroupEdit::Place {} : SubsetPlace();
    Groups* target = UAGroupEdit::Resolve(place);
    if (!target || !target->CopyGroup(*selected, name)) {
        wxLogError("ToolGRPanel::OnBUttonCreateGroup copying to group %s from selection failed.", name);
        RefreshFrame();
        return;
    }
    if (Group* created = target->GetGroupByName(name)) {
        const float blue = (std::rand() % 255) / 255.0f;
        const float green = (std::rand() % 255) / 255.0f;
        const float red = (std::rand() % 255) / 255.0f;
        created->SetColour(VECTOR4(red, green, blue, 1.0f));
        UndoSingleton::GetInstance().AddUndo(UAGroupEdit::Created(place, name));
    }
    if (m_tool)
        m_tool->SetCurrentGroup(name, permanent);
    m_newName->ChangeValue(wxEmptyString);
    m_create->Enable(false);
    RefreshFrame();
}

void ToolGRPanel::OnTextNewGroupName(wxCommandEvent&)
{
    const bool free = crv::groups::CheckGroupName(Narrow(m_newName->GetValue()), crv::groups::TakenGroupNames())
        == crv::groups::NameVerdict::Free;
    if (free != m_create->IsEnabled()) {
        m_create->Enable(free);
        Refresh();
    }
}

void ToolGRPanel::OnButtonChangeGroupName(wxCommandEvent&)
{
    Group* current = m_tool ? m_tool->GetCurrentGroup() : nullptr;
    const std::string name = Narrow(m_name->GetValue());
    if (!current || name.empty() || m_tool->IsCurrentGroupOwned())
        return;
    if (crv::groups::CheckGroupName(name, crv::groups::TakenGroupNames(), current->GetName())
        != crv::groups::NameVerdict::Free) {
        Warn(crv::groups::kNameTakenMessage);
        return;
    }
    if (name == current->GetName())
        return;
    auto action = UAGroupEdit::Before(m_tool->GetCurrentPlace(), *current);
    current->SetName(name);
    action->FollowName(name);
    m_tool->FollowCurrentName(name);
    UndoSingleton::GetInstance().AddUndo(std::move(action));
    UpdateToolDisplay();
}

void ToolGRPanel::OnColourPickerGroup(wxColourPickerEvent& event)
{
    Group* current = m_tool ? m_tool->GetCurrentGroup() : nullptr;
    if (!current || m_tool->IsCurrentGroupOwned()) {
        wxLogError("ToolGRPanel::OnColourPickerGroup: No group selected");
        return;
    }
    const wxColour picked = event.GetColour();
    auto action = UAGroupEdit::Before(m_tool->GetCurrentPlace(), *current);
    current->SetColour(VECTOR4(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f, 1.0f));
    UndoSingleton::GetInstance().AddUndo(std::move(action));
    RefreshFrame();
}

void ToolGRPanel::OnButtonDeleteGroup(wxCommandEvent&)
{
    std::string name;
    UAGroupEdit::Place place;
    const wxTreeItemId item = m_tree->GetSelection();
    if (item.IsOk() && !m_tree->ItemHasChildren(item)) {
        GroupTreeItemData* data = DataOf(*m_tree, item);
        if (!data || !data->IsGroup())
            return;
        name = Narrow(data->GetName());
    } else if (m_setList->GetSelection() != wxNOT_FOUND) {
        name = Narrow(m_setList->GetStringSelection());
        // A form is not a group to delete; nothing is changed, so nothing is recorded.
        if (!m_tool || m_tool->IsAForm(name))
            return;
        place = SubsetPlace();
    }
    if (name.empty())
        return;
    if (m_tool) {
        Group* current = m_tool->GetCurrentGroup();
        if (current && !m_tool->IsCurrentGroupOwned() && current->GetName() == name)
            m_tool->SetCurrentGroup(std::string(), true);
    }
    if (Groups* list = UAGroupEdit::Resolve(place))
        if (Group* group = list->GetGroupByName(name)) {
            auto action = UAGroupEdit::Before(place, *group);
            list->RemoveGroup(name, false);
            UndoSingleton::GetInstance().AddUndo(std::move(action));
        }
    UpdateToolDisplay();
    RefreshFrame();
}

void ToolGRPanel::OnButtonSelectGroupPermanent(wxCommandEvent&)
{
    SelectGroupPermanent(m_tree->GetSelection());
}

void ToolGRPanel::OnButtonSelectGroupSet(wxCommandEvent&)
{
    if (m_setList->GetSelection() != wxNOT_FOUND)
        SelectGroupSet(m_setList->GetStringSelection());
}

void ToolGRPanel::OnTreeGroupsActivated(wxTreeEvent& event)
{
    SelectGroupPermanent(event.GetItem());
    event.Skip();
}

void ToolGRPanel::OnListSetGroupsLeftUp(wxMouseEvent& event)
{
    prv_OnSetGroupChosen();
    event.Skip();
}

void ToolGRPanel::OnListSetGroupsDoubleClick(wxCommandEvent& event)
{
    m_setList->SetStringSelection(event.GetString());
    prv_OnSetGroupChosen();
    SelectGroupSet(event.GetString());
    event.Skip();
}

void ToolGRPanel::OnCheckShowGroups(wxCommandEvent&)
{
    UpdateToolDisplay();
    RefreshFrame();
}

// The buttons and the tree's selection have fixed ids; the other controls are bound at construction.
// clang-format off
wxBEGIN_EVENT_TABLE(ToolGRPanel, ToolPanel)
    EVT_BUTTON(ToolGRPanel::ID_CREATE, ToolGRPanel::OnButtonCreateGroup)
    EVT_BUTTON(ToolGRPanel::ID_DELETE_PERMANENT, ToolGRPanel::OnButtonDeleteGroup)
    EVT_BUTTON(ToolGRPanel::ID_DELETE_SET, ToolGRPanel::OnButtonDeleteGroup)
    EVT_BUTTON(ToolGRPanel::ID_SELECT_PERMANENT, ToolGRPanel::OnButtonSelectGroupPermanent)
    EVT_BUTTON(ToolGRPanel::ID_SELECT_SET, ToolGRPanel::OnButtonSelectGroupSet)
    EVT_BUTTON(ToolGRPanel::ID_CHANGE_NAME, ToolGRPanel::OnButtonChangeGroupName)
    EVT_TREE_SEL_CHANGED(ToolGRPanel::ID_TREE, ToolGRPanel::OnTreeGroupsSelChanged)
wxEND_EVENT_TABLE()
