#pragma once
// The editors' questions and messages answered from a script: registered as the program's dialogs for the life of
// the object, it answers the questions in order (Cancel once the script runs out), hands out the scripted paths
// and keeps every message and question it was shown.

#include "files/FileDialogs.h"
#include "tools/equipment/EquipmentEditorSession.h"

#include <deque>
#include <vector>

namespace equipmenttest {

struct ScriptedEditorDialogs : crv::FileDialogs {
    ScriptedEditorDialogs()
    {
        crv::FileDialogs::Register(this);
        EquipmentEditorSession::SetFolderChooser([this](const wxString&) { return Next(folders); });
    }
    ~ScriptedEditorDialogs() override
    {
        EquipmentEditorSession::SetFolderChooser({});
        crv::FileDialogs::Register(nullptr);
    }

    Answer AskYesNo(const wxString& message, const wxString&, bool withCancel) override
    {
        questions.push_back(message);
        if (answers.empty())
            return withCancel ? Answer::Cancel : Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<wxString> AskOpenPath(const wxString&, const wxString&, const wxString&) override
    {
        return Next(openPaths);
    }
    void ShowMessage(const wxString& message, const wxString&) override { messages.push_back(message); }

    bool Told(const wxString& text) const
    {
        for (const wxString& m : messages)
            if (m == text)
                return true;
        return false;
    }

    std::deque<Answer> answers;
    std::deque<wxString> openPaths;
    std::deque<wxString> folders;
    std::vector<wxString> questions;
    std::vector<wxString> messages;

private:
    static std::optional<wxString> Next(std::deque<wxString>& list)
    {
        if (list.empty())
            return std::nullopt;
        wxString next = list.front();
        list.pop_front();
        return next;
    }
};

} // namespace equipmenttest
