#pragma once
// The tests' scripted dialogs, registered as the program's for the life of the object, with the equipment editors'
// folder chooser answered from a script of its own.

#include "support/ScriptedDialogs.h"
#include "tools/equipment/EquipmentEditorSession.h"

#include <deque>

namespace equipmenttest {

struct ScriptedEditorDialogs : crvtest::ScriptedDialogs {
    ScriptedEditorDialogs()
    {
        crv::FileDialogs::Register(this);
        EquipmentEditorSession::SetFolderChooser([this](const wxString&) -> std::optional<wxString> {
            if (folders.empty())
                return std::nullopt;
            wxString next = folders.front();
            folders.pop_front();
            return next;
        });
    }
    ~ScriptedEditorDialogs() override
    {
        EquipmentEditorSession::SetFolderChooser({});
        crv::FileDialogs::Register(nullptr);
    }

    std::deque<wxString> folders;
};

} // namespace equipmenttest
