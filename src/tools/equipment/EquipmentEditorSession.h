#pragma once
// What the equipment editors (drum sets, flags, uniforms) share about their edits and files: the unsaved-changes
// question against the editor's private undo stack, the checks on a typed or imported name before it becomes a
// file name, the confinement of every write to the user's folder of that kind, and the messages that report a
// write only after it succeeded. Questions and messages go through crv::FileDialogs, so tests script them.

#include "files/FileDialogs.h"

#include <functional>
#include <optional>
#include <wx/filename.h>
#include <wx/string.h>

class UndoSingleton;

class EquipmentEditorSession {
public:
    using Answer = crv::FileDialogs::Answer;
    using FolderChooser = std::function<std::optional<wxString>(const wxString& message)>;

    // How a name in the name field stands: usable, the name of an existing profile, or not usable as a file name.
    enum class TypedName { Free, Taken, Refused };

    // stack: the editor's private undo stack (borrowed). folder: the user's folder of this kind (e.g. "Drums").
    // extension: the package extension without dot. question: the editor's unsaved-changes question.
    EquipmentEditorSession(
        UndoSingleton& stack, const wxString& folder, const wxString& extension, const wxString& question);

    // Edits of a locked profile never count as unsaved; the rule is asked each time.
    void SetEditableRule(std::function<bool()> isEditable) { m_isEditable = std::move(isEditable); }
    // What Yes runs: writes the working profile and answers whether it was written.
    void SetSaveAction(std::function<bool()> save) { m_save = std::move(save); }

    bool HasUnsavedChanges() const;
    // The question with Yes, No and Cancel, when there are unsaved changes. Yes saves; false on Cancel and when the
    // save failed (the edits are kept and the caller must not drop them). No is answered true; the caller reverts.
    // The answer is stored when the question was shown.
    bool AskSaveChanges(Answer* answer = nullptr);
    // Before a switch that would drop the edits: AskSaveChanges, and on No the stack goes back to its saved mark.
    // False when the caller must stay where it is.
    bool ResolveBeforeSwitch();
    // Another profile has been loaded into the working copy: the history recorded on the old one no longer
    // applies, so it is dropped (and the empty stack is marked saved).
    void ForgetHistory();

    // The name field's state, for the name-exists warning and Accept. taken: a profile of the name exists.
    static TypedName ClassifyTypedName(const wxString& name, bool taken);
    // The package path of the name in the user's folder; nothing, after telling the user why, when the name is
    // refused.
    std::optional<wxFileName> AcceptName(const wxString& name) const;
    // As AcceptName, for a name read from a package's header; the message names the package.
    std::optional<wxFileName> PathForImportedName(const wxString& name, const wxString& packagePath) const;
    // The path of a name in the user's folder, without any message (invalid when the name is refused).
    wxFileName PathFor(const wxString& name) const;
    // True when the file lies in the user's folder itself (the editor refuses to import it again).
    bool IsInOwnFolder(const wxString& path) const;
    // Among name, "name (2)", "name (3)", ...: the first for which taken is false.
    static wxString FirstFreeName(const wxString& name, const std::function<bool(const wxString&)>& taken);

    // An information box with the product's caption.
    static void Tell(const wxString& text);
    // Tells success only for a write that succeeded, the failure otherwise; answers ok.
    static bool ReportWrite(bool ok, const wxString& success, const wxString& failure);
    // Yes or No, with the application's title as caption; true on Yes.
    static bool Confirm(const wxString& text);
    static std::optional<wxString> ChooseFileToOpen(
        const wxString& message, const wxString& folder, const wxString& wildcard);
    static std::optional<wxString> ChooseFolder(const wxString& message);
    // Replaces the folder chooser (tests); an empty function restores the toolkit's dialog.
    static void SetFolderChooser(FolderChooser chooser);

    UndoSingleton& GetUndoStack() const { return m_stack; }
    const wxString& GetFolder() const { return m_folder; }
    const wxString& GetExtension() const { return m_extension; }

private:
    UndoSingleton& m_stack;
    wxString m_folder;
    wxString m_extension;
    wxString m_question;
    std::function<bool()> m_isEditable;
    std::function<bool()> m_save;
};
