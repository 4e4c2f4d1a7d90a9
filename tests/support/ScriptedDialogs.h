#pragma once
// The tests' one stand-in for the program's dialogs: every chooser and question is answered from a script, and
// what was asked and shown is kept for the test to check. Register it with crv::FileDialogs::Register.

#include "files/FileDialogs.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace crvtest {

class ScriptedDialogs : public crv::FileDialogs {
public:
    // The save and the open chooser take their own list first, then the shared one, then `path`; with nothing
    // left a chooser is cancelled. A scripted nullopt is a Cancel in its turn.
    std::deque<std::optional<wxString>> savePaths;
    std::deque<std::optional<wxString>> openPaths;
    std::deque<std::optional<wxString>> paths;
    std::optional<wxString> path;

    // The questions' answers in order, then `answer`; with neither a question that offers Cancel is cancelled
    // and one that does not is answered No.
    std::deque<Answer> answers;
    std::optional<Answer> answer;

    // Every progress window shown (its title) and each update it got ("<done>/<total> <message>"); a window
    // answers Cancel at the first update for which cancelProgress (when set) answers true.
    std::vector<wxString> progressTitles;
    std::vector<wxString> progressUpdates;
    std::function<bool(size_t done, size_t total, const wxString& message)> cancelProgress;

    // The message of every chooser and question, in order, with its caption (empty for a chooser).
    std::vector<wxString> asked;
    std::vector<wxString> askedCaptions;
    // Every message shown, with its caption, and both as "caption: message".
    std::vector<wxString> messages;
    std::vector<wxString> captions;
    std::vector<wxString> shown;

    std::optional<wxString> AskSavePath(const wxString& message, const wxString&, const wxString&) override
    {
        prv_Ask(message, wxString());
        return prv_Path(savePaths);
    }
    std::optional<wxString> AskOpenPath(const wxString& message, const wxString&, const wxString&) override
    {
        prv_Ask(message, wxString());
        return prv_Path(openPaths);
    }
    Answer AskYesNo(const wxString& message, const wxString& caption, bool withCancel) override
    {
        prv_Ask(message, caption);
        return prv_Answer(withCancel);
    }
    Answer AskOverwrite(const wxString& message) override
    {
        prv_Ask(message, wxString());
        return prv_Answer(false);
    }
    Answer AskWarningYesNoCancel(const wxString& message, const wxString& caption) override
    {
        prv_Ask(message, caption);
        return prv_Answer(true);
    }
    void ShowMessage(const wxString& message, const wxString& caption) override
    {
        messages.push_back(message);
        captions.push_back(caption);
        shown.push_back(caption + ": " + message);
    }

    std::unique_ptr<Progress> ShowProgress(const wxString& title, const wxString&) override
    {
        progressTitles.push_back(title);
        return std::make_unique<ScriptedProgress>(*this);
    }

    bool Told(const wxString& text) const
    {
        for (const wxString& m : messages)
            if (m == text)
                return true;
        return false;
    }
    bool AskedStarting(const wxString& start) const
    {
        for (const wxString& a : asked)
            if (a.StartsWith(start))
                return true;
        return false;
    }

private:
    class ScriptedProgress : public Progress {
    public:
        explicit ScriptedProgress(ScriptedDialogs& owner)
            : m_owner(owner)
        {
        }
        bool Update(size_t done, size_t total, const wxString& message) override
        {
            m_owner.progressUpdates.push_back(wxString::Format("%zu/%zu ", done, total) + message);
            return !(m_owner.cancelProgress && m_owner.cancelProgress(done, total, message));
        }

    private:
        ScriptedDialogs& m_owner;
    };

    void prv_Ask(const wxString& message, const wxString& caption)
    {
        asked.push_back(message);
        askedCaptions.push_back(caption);
    }
    std::optional<wxString> prv_Path(std::deque<std::optional<wxString>>& own)
    {
        for (auto* list : { &own, &paths })
            if (!list->empty()) {
                std::optional<wxString> next = list->front();
                list->pop_front();
                return next;
            }
        return path;
    }
    Answer prv_Answer(bool withCancel)
    {
        if (!answers.empty()) {
            const Answer next = answers.front();
            answers.pop_front();
            return next;
        }
        if (answer)
            return *answer;
        return withCancel ? Answer::Cancel : Answer::No;
    }
};

} // namespace crvtest
