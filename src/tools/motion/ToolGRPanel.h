#pragma once
// The groups tool's pane: a tree of the instrument groups (by the catalogue's families) and the user groups, the
// current subset's groups and forms, making a group of the selection, and renaming, recolouring and deleting a
// group. Each change of the drill is one undo step. Refreshing the pane keeps the tree's open branches and choice.

#include "widgets/ToolPanel.h"

#include <wx/treebase.h>

#include <set>
#include <string>

class Group;
class ToolGroups;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinRadioButton;
class CrvTextCtrl;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxTreeCtrl;
class wxTreeEvent;

class ToolGRPanel : public ToolPanel {
public:
    enum {
        ID_TREE = 1000,
        ID_SELECT_PERMANENT = 1001,
        ID_SELECT_SET = 1002,
        ID_CHANGE_NAME = 1012,
        ID_CREATE = 1080,
        ID_DELETE_PERMANENT = 1084,
        ID_PERMANENT = 1085,
        ID_SET_SPECIFIC = 1086,
        // Its own id, so the two delete buttons can be told apart by what they send.
        ID_DELETE_SET = 1087,
        ID_SET_LIST = 1301,
    };

    explicit ToolGRPanel(wxWindow* parent);
    ~ToolGRPanel() override;

    void SetOwnerTool(ToolGroups* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;

    void SelectGroupPermanent(const wxTreeItemId& item);
    void SelectGroupSet(const wxString& name);

    // For the handlers' callers (the tests drive the panel as the user does).
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxListBox* GetSetList() const { return m_setList; }
    wxListBox* GetMembersList() const { return m_members; }
    wxListBox* GetSelectionList() const { return m_selection; }
    CrvTextCtrl* GetNewNameField() const { return m_newName; }
    CrvTextCtrl* GetNameField() const { return m_name; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    mySkinRadioButton* GetSetSpecificRadio() const { return m_setSpecific; }
    mySkinCheckBox* GetShowStatic() const { return m_showStatic; }
    mySkinCheckBox* GetShowUser() const { return m_showUser; }
    // The tree item whose label is the text, among all items; invalid when none.
    wxTreeItemId FindTreeItem(const wxString& label) const;

    void OnButtonCreateGroup(wxCommandEvent& event);
    void OnButtonDeleteGroup(wxCommandEvent& event);
    void OnButtonChangeGroupName(wxCommandEvent& event);
    void OnButtonSelectGroupPermanent(wxCommandEvent& event);
    void OnButtonSelectGroupSet(wxCommandEvent& event);
    void OnTreeGroupsSelChanged(wxTreeEvent& event);
    void OnTreeGroupsActivated(wxTreeEvent& event);
    void OnTextNewGroupName(wxCommandEvent& event);
    void OnColourPickerGroup(wxColourPickerEvent& event);
    void OnListSetGroupsLeftUp(wxMouseEvent& event);
    void OnListSetGroupsDoubleClick(wxCommandEvent& event);
    void OnCheckShowGroups(wxCommandEvent& event);

private:
    void prv_RebuildGroupLists();
    void prv_FillTree();
    void prv_FillSetList();
    wxString prv_PathOf(const wxTreeItemId& item) const;
    void prv_CollectExpanded(const wxTreeItemId& from, std::set<wxString>& paths) const;
    void prv_RestoreTree(const wxTreeItemId& from, const std::set<wxString>& expanded, const wxString& selected);
    void prv_FillMembersList(const Group& group);
    void prv_OnSetGroupChosen();
    void prv_CollectBranch(const wxTreeItemId& item, Group& collected);
    void prv_EnablePermanentButtons(bool enableDelete, bool enableSelect);
    void prv_EnableSetButtons(bool enableDelete, bool enableSelect);
    void prv_Refresh();
    wxTreeItemId prv_Find(const wxTreeItemId& from, const wxString& label) const;

    ToolGroups* m_tool = nullptr;
    wxListBox* m_selection = nullptr;
    CrvTextCtrl* m_newName = nullptr;
    mySkinRadioButton* m_permanent = nullptr;
    mySkinRadioButton* m_setSpecific = nullptr;
    myPropertiesButton* m_create = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    mySkinCheckBox* m_showStatic = nullptr;
    mySkinCheckBox* m_showUser = nullptr;
    myPropertiesButton* m_selectPermanent = nullptr;
    myPropertiesButton* m_deletePermanent = nullptr;
    wxListBox* m_setList = nullptr;
    myPropertiesButton* m_selectSet = nullptr;
    myPropertiesButton* m_deleteSet = nullptr;
    CrvTextCtrl* m_name = nullptr;
    myPropertiesButton* m_changeName = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    wxListBox* m_members = nullptr;

    wxDECLARE_EVENT_TABLE();
};
