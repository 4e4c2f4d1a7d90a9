#pragma once
// The main window with six performers on the field (the form tools' fixture), driven through the performer tools'
// panels: opening a tool by its command, clicking a button, choosing a tree item, and answering the file dialogs.

#include "../forms/FormToolFixture.h"
#include "files/FileDialogs.h"
#include "support/ScriptedDialogs.h"

#include <wx/treectrl.h>

#include <deque>
#include <optional>
#include <vector>

namespace performertest {

class PerformerPanelTest : public formtooltest::FormToolFixture {
protected:
    void SetUp() override
    {
        crv::FileDialogs::Register(&dialogs);
        FormToolFixture::SetUp();
    }
    void TearDown() override
    {
        FormToolFixture::TearDown();
        crv::FileDialogs::Register(nullptr);
    }

    template <class P> P* OpenPanel(int toolId)
    {
        Command(toolId);
        ::Tool* tool = ToolSingleton::Instance()->GetCurrentTool();
        return tool ? dynamic_cast<P*>(tool->GetPanel()) : nullptr;
    }
    static void Press(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    // The item whose text is the label, searched depth first; invalid when none.
    static wxTreeItemId FindItem(const wxTreeCtrl& tree, const wxTreeItemId& from, const wxString& label)
    {
        if (!from.IsOk())
            return wxTreeItemId();
        if (from != tree.GetRootItem() && tree.GetItemText(from) == label)
            return from;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree.GetFirstChild(from, cookie); c.IsOk(); c = tree.GetNextChild(from, cookie))
            if (wxTreeItemId found = FindItem(tree, c, label); found.IsOk())
                return found;
        return wxTreeItemId();
    }
    // Selects the item as a click does and hands the change to the tree's handlers.
    static void Choose(wxTreeCtrl& tree, const wxString& label)
    {
        const wxTreeItemId item = FindItem(tree, tree.GetRootItem(), label);
        ASSERT_TRUE(item.IsOk()) << label;
        tree.SelectItem(item);
        wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, &tree, item);
        tree.HandleWindowEvent(event);
    }
    static std::string TempPath(const std::string& name) { return crvtest::TempHome() + "/" + name; }

    crvtest::ScriptedDialogs dialogs;
};

} // namespace performertest
