#include "tools/equipment/EquipmentEditorPanel.h"

#include "equipment/PackageNameRules.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/EditorProfileControls.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "widgets/myPropertiesButtonHalf.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

EquipmentEditorPanel::EquipmentEditorPanel(wxWindow* mainFrame, const Kind& kind)
    : ToolPanelEditor(mainFrame)
    , _kind(kind)
    , _session(GetUndoStack(), kind.folder, kind.extension, kind.question)
    , _preview(std::make_unique<EditorPreview>(kind.modelName))
{
    _session.SetEditableRule([this] { return IsWorkingEditable(); });
    _session.SetSaveAction([this] { return SaveWorkingProfile(); });
}

EquipmentEditorPanel::~EquipmentEditorPanel()
{
    Unbind(wxEVT_CLOSE_WINDOW, &EquipmentEditorPanel::OnClose, this);
    if (!_profiles)
        return;
    _profiles->newButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonNew, this);
    _profiles->deleteButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonDelete, this);
    _profiles->importButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonImport, this);
    _profiles->exportButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonExport, this);
    _profiles->saveButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonSave, this);
    _profiles->saveAsButton->Unbind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonSaveAs, this);
    _profiles->list->Unbind(wxEVT_LISTBOX, &EquipmentEditorPanel::prv_OnListProfile, this);
    _profiles->list->Unbind(wxEVT_LISTBOX_DCLICK, &EquipmentEditorPanel::prv_OnListProfile, this);
    _nameEntry->SetHandlers({}, {}, {});
}

void EquipmentEditorPanel::BuildGeneralSection()
{
    wxBoxSizer* general = GetFirstSection(_("General"));
    _profiles = std::make_unique<EditorProfileControls>(this, general, _kind.listLabel);
    _nameEntry = std::make_unique<EditorNameEntry>(this, general, _kind.word);
}

void EquipmentEditorPanel::BindGeneralSection()
{
    Bind(wxEVT_CLOSE_WINDOW, &EquipmentEditorPanel::OnClose, this);
    _profiles->newButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonNew, this);
    _profiles->deleteButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonDelete, this);
    _profiles->importButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonImport, this);
    _profiles->exportButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonExport, this);
    _profiles->saveButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonSave, this);
    _profiles->saveAsButton->Bind(wxEVT_BUTTON, &EquipmentEditorPanel::OnButtonSaveAs, this);
    _profiles->list->Bind(wxEVT_LISTBOX, &EquipmentEditorPanel::prv_OnListProfile, this);
    _profiles->list->Bind(wxEVT_LISTBOX_DCLICK, &EquipmentEditorPanel::prv_OnListProfile, this);
    _nameEntry->SetHandlers([this] { OnTextName(); }, [this] { OnNewAccept(); }, [this] { OnNewCancel(); });
}

void EquipmentEditorPanel::MakeViewContextCurrent()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
}

bool EquipmentEditorPanel::Undo()
{
    MakeViewContextCurrent();
    ToolPanelEditor::Undo();
    WorkingChanged();
    return true;
}

bool EquipmentEditorPanel::Redo()
{
    MakeViewContextCurrent();
    ToolPanelEditor::Redo();
    WorkingChanged();
    return true;
}

void EquipmentEditorPanel::UpdateEnabledControls()
{
    if (IsWorkingEditable()) {
        EnableSection(0, true);
        EnableSection(1, true);
        _nameEntry->EnableFields(true);
        return;
    }
    // A locked profile can be changed and kept under a new name, but not saved, exported or deleted.
    EnableSection(0, false);
    _profiles->EnableForLockedProfile();
}

void EquipmentEditorPanel::ShowNameEntry(bool open)
{
    wxWindowUpdateLocker freeze(this);
    EnableSection(0, !open);
    EnableSection(1, !open);
    _nameEntry->Open(open);
}

void EquipmentEditorPanel::ShowNameWarning()
{
    _nameEntry->ShowWarning();
}

void EquipmentEditorPanel::HideNameWarning()
{
    _nameEntry->HideWarning();
}

bool EquipmentEditorPanel::HasUnsavedChanges() const
{
    return _session.HasUnsavedChanges();
}

bool EquipmentEditorPanel::AskSaveChanges(EquipmentEditorSession::Answer* answer)
{
    return _session.AskSaveChanges(answer);
}

wxListBox* EquipmentEditorPanel::GetProfileList() const
{
    return _profiles->list;
}

void EquipmentEditorPanel::FillProfileList()
{
    _profiles->FillList(ListProfiles(), GetWorkingName());
}

void EquipmentEditorPanel::RefreshViews()
{
    crv::ports::Views().RefreshViews();
}

bool EquipmentEditorPanel::SaveWorkingProfile()
{
    const wxFileName path = _session.PathFor(GetWorkingName());
    if (!path.IsOk() || !WriteWorking(path)) {
        EquipmentEditorSession::Tell(_kind.saveFailed);
        return false;
    }
    ProfileRewritten(GetWorkingName());
    HideNameWarning();
    GetUndoStack().SetSaved(true);
    return true;
}

void EquipmentEditorPanel::OnButtonNew(wxCommandEvent&)
{
    if (!_session.ResolveBeforeSwitch())
        return;
    _restoreOnCancel = true;
    _previousName = GetWorkingName();
    LoadTemplate();
    UpdateToolDisplay();
    ShowNameEntry(true);
    ShowNameWarning();
    RefreshViews();
}

void EquipmentEditorPanel::OnTextName()
{
    // A name that cannot be a file name is refused by Accept, which tells why.
    if (HasProfile(_nameEntry->GetName()))
        ShowNameWarning();
    else
        HideNameWarning();
}

void EquipmentEditorPanel::OnNewAccept()
{
    wxBusyCursor busy;
    const wxString name = _nameEntry->GetName();
    const std::optional<wxFileName> path = _session.AcceptName(name);
    if (!path)
        return;
    if (HasProfile(name)) {
        ShowNameWarning();
        return;
    }
    const wxString oldName = GetWorkingName(), oldCreator = GetWorkingCreator();
    const bool oldEditable = IsWorkingEditable();
    SetWorkingHeader(name, _nameEntry->GetCreator(), true);
    if (!WriteWorking(*path)) {
        // Nothing was written: the entry stays open with the profile as it was.
        SetWorkingHeader(oldName, oldCreator, oldEditable);
        EquipmentEditorSession::Tell(_kind.saveFailed);
        return;
    }
    GetUndoStack().Clear();
    RescanProfiles();
    ShowNameEntry(false);
    UpdateToolDisplay();
}

void EquipmentEditorPanel::OnNewCancel()
{
    HideNameWarning();
    ShowNameEntry(false);
    if (_restoreOnCancel && !SelectProfileNamed(_previousName))
        wxLogWarning("%s profile (%s) doesn't exist", _kind.word, _previousName);
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentEditorPanel::OnButtonSave(wxCommandEvent&)
{
    wxBusyCursor busy;
    SaveWorkingProfile();
    RefreshViews();
    UpdateToolDisplay();
}

void EquipmentEditorPanel::OnButtonSaveAs(wxCommandEvent&)
{
    _restoreOnCancel = false;
    ShowNameEntry(true);
    ShowNameWarning();
}

void EquipmentEditorPanel::OnButtonDelete(wxCommandEvent&)
{
    if (!EquipmentEditorSession::Confirm(_kind.deleteQuestion))
        return;
    wxBusyCursor busy;
    const wxString file = GetWorkingFileName().GetFullPath();
    // Only a package of the folder itself is ever removed.
    if (_session.IsInOwnFolder(file) && wxFileExists(file) && !wxRemoveFile(file)) {
        EquipmentEditorSession::Tell(_kind.deleteFailed);
        return;
    }
    RemoveProfile(GetWorkingName());
    if (!SelectDefaultProfile())
        wxLogError("%s: no default profile to load after Delete", _kind.word);
    RefreshViews();
    UpdateToolDisplay();
}

void EquipmentEditorPanel::OnButtonImport(wxCommandEvent&)
{
    const auto chosen
        = EquipmentEditorSession::ChooseFileToOpen(_kind.chooseImport, _session.GetFolder(), _kind.importWildcard);
    if (!chosen) {
        RefreshViews();
        return;
    }
    wxBusyCursor busy;
    if (_session.IsInOwnFolder(*chosen)) {
        EquipmentEditorSession::Tell(_kind.alreadyInSystem);
        return;
    }
    MakeViewContextCurrent();
    if (!LoadCandidate(wxFileName(*chosen))) {
        EquipmentEditorSession::Tell(_kind.importFailed);
        return;
    }
    const wxString name = GetCandidateName();
    const bool clash = HasProfile(name);
    // A header name that is no plain file name never reaches the disk.
    if ((!clash && !_session.PathForImportedName(name, *chosen)) || !_session.ResolveBeforeSwitch()) {
        DropCandidate();
        return;
    }
    _previousName = GetWorkingName();
    if (clash) {
        // Kept under a new name only: Save would replace the package of that name, so the name entry opens.
        EquipmentEditorSession::Tell(_kind.importClash);
        TakeCandidate();
        _restoreOnCancel = true;
        UpdateToolDisplay();
        ShowNameEntry(true);
        ShowNameWarning();
        RefreshViews();
        return;
    }
    if (!WriteCandidate(_session.PathFor(name))) {
        DropCandidate();
        EquipmentEditorSession::Tell(_kind.importFailed);
        return;
    }
    EquipmentEditorSession::Tell(_kind.importDone);
    TakeCandidate();
    RescanProfiles();
    HideNameWarning();
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentEditorPanel::OnButtonExport(wxCommandEvent&)
{
    if (const auto folder = EquipmentEditorSession::ChooseFolder(_kind.chooseExportFolder)) {
        wxBusyCursor busy;
        const wxFileName kept = GetWorkingFileName();
        const wxFileName target = crv::misc::PackagePathInFolder(*folder, GetWorkingName(), _kind.extension);
        const bool ok = target.IsOk() && WriteWorking(target);
        // The profile stays tied to its package in the user's folder.
        SetWorkingFileName(kept);
        EquipmentEditorSession::ReportWrite(ok, _kind.exportDone, _kind.exportFailed);
    }
    RefreshViews();
    UpdateToolDisplay();
}

void EquipmentEditorPanel::OnListProfile(wxCommandEvent& event)
{
    const int index = event.GetInt() >= 0 ? event.GetInt() : _profiles->list->GetSelection();
    if (!ListsProfileAt(index) || !_session.ResolveBeforeSwitch()) {
        FillProfileList();
        return;
    }
    wxBusyCursor busy;
    SelectListedProfile(index);
    UpdateToolDisplay();
    RefreshViews();
}

void EquipmentEditorPanel::OnClose(wxCloseEvent& event)
{
    if (AskSaveChanges() || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
}
