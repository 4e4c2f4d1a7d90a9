#pragma once
// The main window with six performers on the field (the form tools' fixture), driven through the performer tools'
// panels: opening a tool by its command, clicking a button, choosing a tree item, and answering the file dialogs.

#include "../forms/FormToolFixture.h"
#include "files/FileDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TreeItems.h"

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
    static wxTreeItemId FindItem(const wxTreeCtrl& tree, const wxTreeItemId& from, const wxString& label)
    {
        return crvtest::FindTreeItem(tree, from, label);
    }
    static void Choose(wxTreeCtrl& tree, const wxString& label) { crvtest::ChooseTreeItem(tree, label); }
    static std::string TempPath(const std::string& name) { return crvtest::TempHome() + "/" + name; }

    crvtest::ScriptedDialogs dialogs;
};

} // namespace performertest
