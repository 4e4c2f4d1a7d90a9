#pragma once
// The main window with six performers on the field (the form tools' fixture), driven through the performer tools'
// panels: opening a tool by its command, clicking a button, choosing a tree item, and answering the file dialogs.

#include "../forms/FormToolFixture.h"
#include "files/FileDialogs.h"

#include <wx/treectrl.h>

#include <deque>
#include <optional>
#include <vector>

namespace performertest {

// Answers the open and save choosers from a queue (Cancel when it is empty) and records the messages shown.
class AnsweringDialogs : public crv::FileDialogs {
public:
    std::optional<wxString> AskOpenPath(const wxString& message, const wxString&, const wxString&) override
    {
        asked.push_back(message);
        return prv_Next();
    }
    std::optional<wxString> AskSavePath(const wxString& message, const wxString&, const wxString&) override
    {
        asked.push_back(message);
        return prv_Next();
    }
    Answer AskYesNo(const wxString& message, const wxString&, bool withCancel) override
    {
        asked.push_back(message);
        return withCancel ? Answer::Cancel : Answer::No;
    }
    void ShowMessage(const wxString& message, const wxString&) override { messages.push_back(message); }

    std::deque<std::optional<wxString>> paths;
    std::vector<wxString> asked;
    std::vector<wxString> messages;

private:
    std::optional<wxString> prv_Next()
    {
        if (paths.empty())
            return std::nullopt;
        auto next = paths.front();
        paths.pop_front();
        return next;
    }
};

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

    AnsweringDialogs dialogs;
};

} // namespace performertest
