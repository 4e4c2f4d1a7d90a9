#pragma once
// Every question the drill files put to the user: file choosers, yes/no questions, the overwrite question and
// plain messages. The program uses the toolkit's dialogs; tests register a fake that answers from a script.

#include <wx/string.h>

#include <memory>
#include <optional>

class wxWindow;

namespace crv {

class FileDialogs {
public:
    enum class Answer { Yes, No, Cancel, YesToAll, Closed };

    virtual ~FileDialogs() = default;

    // A save chooser (asks before overwriting); the chosen full path, or nothing on Cancel.
    virtual std::optional<wxString> AskSavePath(
        const wxString& message, const wxString& folder, const wxString& wildcard);
    // An open chooser for an existing file; the chosen full path, or nothing on Cancel.
    virtual std::optional<wxString> AskOpenPath(
        const wxString& message, const wxString& folder, const wxString& wildcard);
    // A question with Yes and No (withCancel: and Cancel).
    virtual Answer AskYesNo(const wxString& message, const wxString& caption, bool withCancel);
    // The overwrite question of the show archive import: Yes, No, Yes To All, or Closed.
    virtual Answer AskOverwrite(const wxString& message);
    // A message with an OK button.
    virtual void ShowMessage(const wxString& message, const wxString& caption);

    // A warning with Yes, No and Cancel (the export asks it before saving an unsaved production).
    virtual Answer AskWarningYesNoCancel(const wxString& message, const wxString& caption);

    // A progress window with Cancel over the main window, for work that holds it (an import of many files).
    class Progress {
    public:
        virtual ~Progress() = default;
        // Shows done of total (total 0: how far is not known, the window only moves) and message; false once the
        // user pressed Cancel.
        virtual bool Update(size_t done, size_t total, const wxString& message) = 0;
    };
    // The window, shown until the object goes; without a GUI, one that is never cancelled.
    virtual std::unique_ptr<Progress> ShowProgress(const wxString& title, const wxString& message);

    // Form files (*.frm): the choosers' file type and the two questions of the Forms menu, put through the
    // open and save choosers above (in the user's forms folder).
    static wxString FormFileWildcard();
    std::optional<wxString> AskFormFileToLoad();
    std::optional<wxString> AskFormFileToSave();

    // The parent of the toolkit's dialogs (the main frame registers itself).
    void SetParent(wxWindow* parent) { m_parent = parent; }
    wxWindow* GetParent() const { return m_parent; }

    // The registered dialogs, or the toolkit's; never null.
    static FileDialogs& Get();
    // Registers dialogs (not owned); nullptr restores the toolkit's.
    static void Register(FileDialogs* dialogs);

private:
    wxWindow* m_parent = nullptr;
};

} // namespace crv
