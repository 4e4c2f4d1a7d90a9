#include "tools/equipment/EquipmentEditorSession.h"

#include "equipment/PackageNameRules.h"
#include "undo/UndoSingleton.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

EquipmentEditorSession::FolderChooser& FolderChooserSlot()
{
    static EquipmentEditorSession::FolderChooser chooser;
    return chooser;
}

wxString AppTitle()
{
    return wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Corvanta");
}

} // namespace

EquipmentEditorSession::EquipmentEditorSession(
    UndoSingleton& stack, const wxString& folder, const wxString& extension, const wxString& question)
    : m_stack(stack)
    , m_folder(folder)
    , m_extension(extension)
    , m_question(question)
{
}

bool EquipmentEditorSession::HasUnsavedChanges() const
{
    return !m_stack.IsSaved() && (!m_isEditable || m_isEditable());
}

bool EquipmentEditorSession::AskSaveChanges(Answer* answer)
{
    if (!HasUnsavedChanges())
        return true;
    const Answer given = crv::FileDialogs::Get().AskYesNo(m_question, AppTitle(), true);
    if (answer)
        *answer = given;
    switch (given) {
    case Answer::Yes:
        // A failed write keeps the edits: the caller must not go on as if they were safe.
        return m_save && m_save();
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool EquipmentEditorSession::ResolveBeforeSwitch()
{
    Answer answer = Answer::Closed;
    if (!AskSaveChanges(&answer))
        return false;
    if (answer == Answer::No)
        m_stack.RevertToSaved();
    return true;
}

void EquipmentEditorSession::ForgetHistory()
{
    m_stack.Clear();
}

EquipmentEditorSession::TypedName EquipmentEditorSession::ClassifyTypedName(const wxString& name, bool taken)
{
    if (taken)
        return TypedName::Taken;
    return crv::misc::CheckPackageName(name) == crv::misc::PackageNameFault::None ? TypedName::Free
                                                                                  : TypedName::Refused;
}

wxFileName EquipmentEditorSession::PathFor(const wxString& name) const
{
    return crv::misc::PackagePathInFolder(m_folder, name, m_extension);
}

std::optional<wxFileName> EquipmentEditorSession::AcceptName(const wxString& name) const
{
    const crv::misc::PackageNameFault fault = crv::misc::CheckPackageName(name);
    const wxFileName path = PathFor(name);
    if (fault != crv::misc::PackageNameFault::None || !path.IsOk()) {
        Tell(fault != crv::misc::PackageNameFault::None
                ? crv::misc::DescribePackageNameFault(fault)
                : wxString(_("The name you have chosen is not valid, please try again.")));
        return std::nullopt;
    }
    return path;
}

std::optional<wxFileName> EquipmentEditorSession::PathForImportedName(
    const wxString& name, const wxString& packagePath) const
{
    const crv::misc::PackageNameFault fault = crv::misc::CheckPackageName(name);
    const wxFileName path = PathFor(name);
    if (fault != crv::misc::PackageNameFault::None || !path.IsOk()) {
        wxLogWarning("The package %s names itself '%s', which cannot be a file name", packagePath, name);
        Tell(wxString::Format(_("The package \"%s\" carries a name that cannot be used as a file name (\"%s\"); "
                                "nothing was imported."),
            wxFileName(packagePath).GetFullName(), name));
        return std::nullopt;
    }
    return path;
}

bool EquipmentEditorSession::IsInOwnFolder(const wxString& path) const
{
    return crv::misc::IsDirectlyInFolder(wxFileName(path), m_folder);
}

wxString EquipmentEditorSession::FirstFreeName(const wxString& name, const std::function<bool(const wxString&)>& taken)
{
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        const wxString candidate = wxString::Format("%s (%d)", name, n);
        if (!taken(candidate))
            return candidate;
    }
}

void EquipmentEditorSession::Tell(const wxString& text)
{
    crv::FileDialogs::Get().ShowMessage(text, "Corvanta");
}

bool EquipmentEditorSession::ReportWrite(bool ok, const wxString& success, const wxString& failure)
{
    Tell(ok ? success : failure);
    return ok;
}

bool EquipmentEditorSession::Confirm(const wxString& text)
{
    return crv::FileDialogs::Get().AskYesNo(text, AppTitle(), false) == Answer::Yes;
}

std::optional<wxString> EquipmentEditorSession::ChooseFileToOpen(
    const wxString& message, const wxString& folder, const wxString& wildcard)
{
    return crv::FileDialogs::Get().AskOpenPath(message, folder, wildcard);
}

std::optional<wxString> EquipmentEditorSession::ChooseFolder(const wxString& message)
{
    if (const FolderChooser& chooser = FolderChooserSlot())
        return chooser(message);
    if (!wxTheApp || !wxTheApp->IsGUI())
        return std::nullopt;
    wxDirDialog dialog(crv::FileDialogs::Get().GetParent(), message, wxEmptyString, wxDD_DEFAULT_STYLE,
        wxDefaultPosition, wxDefaultSize, "wxDirCtrl");
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

void EquipmentEditorSession::SetFolderChooser(FolderChooser chooser)
{
    FolderChooserSlot() = std::move(chooser);
}
