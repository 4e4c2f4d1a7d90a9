#include "tools/equipment/ToolDEPanel.h"

#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/PackageNameRules.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolDrumEditor.h"
#include "undo/UADrumSetChange.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

namespace {

const char* const kModel = "James";
const char* const kTemplate = "bitmaps/Equipment/DefaultDrumSet.drum";
const char* const kQuestion
    = "Warning:\nChanges to this DrumSet have not been saved,\nwould you like to save the changes now?";

void MakeViewContextCurrent()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
}

} // namespace

ToolDEPanel::ToolDEPanel(wxWindow* mainFrame, ToolDrumEditor* tool)
    : ToolPanelEditor(mainFrame)
    , _tool(tool)
    , _drumSets(DrumSetSingleton::GetInstance())
    , _drumSet(std::make_unique<DrumSet>())
    , _currentEquipment(EquipmentCatalogue::GetInstance().GetEquipmentTextureById(1801))
    , _preview(std::make_unique<EditorPreview>(kModel))
    , _session(GetUndoStack(), crv::misc::GetDrumsDir(true), "drum", kQuestion)
{
    _session.SetEditableRule([this] { return _drumSet->IsEditable(); });
    _session.SetSaveAction([this] { return prv_Save(); });

    auto half = [this](wxBoxSizer* section, const char* text, bool first) {
        auto* button = new myPropertiesButtonHalf(this, wxID_ANY, wxGetTranslation(text));
        section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | (first ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM), 5);
        return button;
    };
    auto label = [this](wxBoxSizer* section, const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    };

    wxBoxSizer* general = GetFirstSection(_("General"));
    wxBoxSizer* edit = GetSecondSection(_("Edit Drum"));
    _new = half(general, "New", true);
    _delete = half(general, "Delete", false);
    _import = half(general, "Import", false);
    _export = half(general, "Export", false);
    _save = half(general, "Save", false);
    _saveAs = half(general, "Save As", false);
    label(general, "DrumSets:");
    _list = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxSize(112, 120), 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "listBox");
    general->Add(_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _nameEntry = std::make_unique<EditorNameEntry>(this, general, "DrumSet");

    label(edit, "Current Instrument:");
    _instrument
        = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    edit->Add(_instrument, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _loadTexture = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    edit->Add(_loadTexture, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);

    if (_preview->CreateInstance("snare")) {
        ModelControl::GetInstance().SetInstrumentPose(1710, 0.0f);
        if (ModelGroup* group = _preview->GetModelGroup())
            group->SetUniformByName(_preview->GetInstance(), "Corvanta");
    }
    if (DrumSet* profile = _drumSets->GetDefaultDrumSet())
        SelectDrumSet(profile);
    else
        wxLogError("ToolDEPanel::ToolDEPanel Default DrumSet doesn't exist");
    PopulateDrumSetListBox();
    PopulateEquipmentChoice();
    LayoutSections();
    UpdateToolDisplay();

    Bind(wxEVT_CLOSE_WINDOW, &ToolDEPanel::OnClose, this);
    _new->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonNew, this);
    _delete->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonDelete, this);
    _import->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonImport, this);
    _export->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonExport, this);
    _save->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonSave, this);
    _saveAs->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonSaveAs, this);
    _list->Bind(wxEVT_LISTBOX, &ToolDEPanel::OnListDrumSet, this);
    _list->Bind(wxEVT_LISTBOX_DCLICK, &ToolDEPanel::OnListDrumSet, this);
    _nameEntry->SetHandlers([this] { OnTextName(); }, [this] { OnNewAccept(); }, [this] { OnNewCancel(); });
    _instrument->Bind(wxEVT_CHOICE, &ToolDEPanel::OnChoiceInstrument, this);
    _loadTexture->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);
}

ToolDEPanel::~ToolDEPanel()
{
    // The history points at the working drum set, which goes below.
    GetUndoStack().Clear();
    _preview.reset();
    _drumSet->Unload();
    Unbind(wxEVT_CLOSE_WINDOW, &ToolDEPanel::OnClose, this);
    _new->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonNew, this);
    _delete->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonDelete, this);
    _import->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonImport, this);
    _export->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonExport, this);
    _save->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonSave, this);
    _saveAs->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonSaveAs, this);
    _list->Unbind(wxEVT_LISTBOX, &ToolDEPanel::OnListDrumSet, this);
    _list->Unbind(wxEVT_LISTBOX_DCLICK, &ToolDEPanel::OnListDrumSet, this);
    _nameEntry->SetHandlers({}, {}, {});
    _instrument->Unbind(wxEVT_CHOICE, &ToolDEPanel::OnChoiceInstrument, this);
    _loadTexture->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);
}

void ToolDEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    if (_nameEntry->IsOpen())
        return;
    _nameEntry->ShowProfile(_drumSet->GetName(), _drumSet->GetCreator());
    UpdateEnabledControls();
    PopulateDrumSetListBox();
    Refresh(false);
    Update();
}

bool ToolDEPanel::Undo()
{
    MakeViewContextCurrent();
    ToolPanelEditor::Undo();
    SetDrumSetToModel(*_drumSet);
    return true;
}

bool ToolDEPanel::Redo()
{
    MakeViewContextCurrent();
    ToolPanelEditor::Redo();
    SetDrumSetToModel(*_drumSet);
    return true;
}

void ToolDEPanel::UpdateEnabledControls()
{
    if (_drumSet->IsEditable()) {
        EnableSection(0, true);
        EnableSection(1, true);
        _nameEntry->EnableFields(true);
        return;
    }
    // A locked set can get new textures and be kept under a new name, but not saved, exported or deleted.
    EnableSection(0, false);
    for (wxWindow* window : { static_cast<wxWindow*>(_list), static_cast<wxWindow*>(_new),
             static_cast<wxWindow*>(_import), static_cast<wxWindow*>(_saveAs) })
        window->Enable(true);
}

void ToolDEPanel::ShowNameEntry(bool open)
{
    wxWindowUpdateLocker freeze(this);
    EnableSection(0, !open);
    EnableSection(1, !open);
    _nameEntry->Open(open);
}

void ToolDEPanel::ShowNameWarning()
{
    _nameEntry->ShowWarning();
}

void ToolDEPanel::HideNameWarning()
{
    _nameEntry->HideWarning();
}

void ToolDEPanel::PopulateDrumSetListBox()
{
    _list->Clear();
    for (int i = 0; i < _drumSets->GetCount(); ++i) {
        DrumSet* profile = _drumSets->GetDrumSetAt(i);
        if (!profile) {
            wxLogWarning("ToolDEPanel::PopulateDrumSetListBox drumSetProfile(%i) doesn't exist", i);
            continue;
        }
        _list->Append(profile->GetName(), profile);
    }
    const int found = _list->FindString(_drumSet->GetName(), true);
    if (found != wxNOT_FOUND)
        _list->SetSelection(found);
}

void ToolDEPanel::PopulateEquipmentChoice()
{
    _instrument->Clear();
    for (EquipmentTexture* item : EquipmentCatalogue::GetInstance().GetEquipmentTexturesForModel(kModel))
        if (item->id > 1800 && item->id < 1900)
            _instrument->Append(wxGetTranslation(item->_name), item);
    if (!_currentEquipment) {
        wxLogWarning("ToolDEPanel::PopulateEquipmentChoice - _currentEquipment doesn't exist!");
        return;
    }
    _instrument->SetStringSelection(wxGetTranslation(_currentEquipment->_name));
}

bool ToolDEPanel::HasUnsavedChanges() const
{
    return _session.HasUnsavedChanges();
}

bool ToolDEPanel::AskSaveChanges(EquipmentEditorSession::Answer* answer)
{
    return _session.AskSaveChanges(answer);
}

bool ToolDEPanel::SelectDrumSet(DrumSet* profile)
{
    if (!profile || !ModelControl::GetInstance().GetModelGroup(kModel))
        return false;
    MakeViewContextCurrent();
    auto loaded = std::make_unique<DrumSet>();
    if (!loaded->LoadDrumSet(profile->GetFileName(), true))
        wxLogError("ToolDEPanel::SelectDrumSet %s could not be loaded", profile->GetName());
    prv_TakeWorkingDrumSet(std::move(loaded));
    return true;
}

bool ToolDEPanel::LoadNewDrumSetTemplate()
{
    MakeViewContextCurrent();
    auto fresh = std::make_unique<DrumSet>();
    const bool ok = fresh->LoadDrumSet(wxFileName(kTemplate), true);
    if (!ok)
        wxLogError("ToolDEPanel::LoadNewDrumSetTemplate %s could not be loaded", kTemplate);
    fresh->SetName(wxEmptyString);
    fresh->SetEditable(true);
    prv_TakeWorkingDrumSet(std::move(fresh));
    return ok;
}

void ToolDEPanel::prv_TakeWorkingDrumSet(std::unique_ptr<DrumSet> drumSet)
{
    _drumSet->Unload();
    _drumSet = std::move(drumSet);
    // The old set's history would write its images into this one.
    _session.ForgetHistory();
    SetDrumSetToModel(*_drumSet);
}

bool ToolDEPanel::SetDrumSetToModel(DrumSet& drumSet)
{
    ModelGroup* group = _preview->GetModelGroup();
    if (!group)
        return false;
    // The preview wears the working copy itself, not the profile of the same name that performers use.
    ModelSetInstance* instance = group->GetModelSet(_preview->GetInstance());
    const ModelPart* part = instance ? group->GetModelPart(instance->GetEquipmentName()) : nullptr;
    const Drum* drum = part && part->Id > 1800 && part->Id < 1900 ? drumSet.GetDrum(part->Id) : nullptr;
    if (drum && drum->GetMaterialId() >= 0) {
        instance->top->SetSubmeshMaterial(part->coreMeshId, 0, drum->GetMaterialId());
        if (part->Id == 1820)
            instance->top->SetSubmeshMaterial(part->coreMeshId - 1, 0, drum->GetMaterialId());
    }
    if (!_preview->SetBanner(drumSet.GetBanner()))
        GetDebugBuffer() << "Logo Does Not Exist \n";
    return true;
}

void ToolDEPanel::RecordDrumSetChange()
{
    if (_drumSet)
        GetUndoStack().AddUndo(new UADrumSetChange(_drumSet.get()));
}

void ToolDEPanel::DrawPreview(int renderMode)
{
    _preview->DrawSurroundings(renderMode);
    _preview->DrawModel();
    _preview->AdvanceAnimation();
}

void ToolDEPanel::prv_RefreshViews()
{
    crv::ports::Views().RefreshViews();
}

bool ToolDEPanel::prv_Save()
{
    const wxFileName path = _session.PathFor(_drumSet->GetName());
    const bool ok = path.IsOk() && _drumSet->SaveDrumSet(path);
    if (!ok) {
        EquipmentEditorSession::Tell(_("The DrumSet could not be saved."));
        return false;
    }
    _drumSets->DeleteDrumSet(_drumSet->GetName());
    _drumSets->LoadDrumSetProfiles();
    HideNameWarning();
    GetUndoStack().SetSaved(true);
    return true;
}

void ToolDEPanel::OnButtonNew(wxCommandEvent&)
{
    if (!_session.ResolveBeforeSwitch())
        return;
    _restoreOnCancel = true;
    _previousDrumSetName = _drumSet->GetName();
    LoadNewDrumSetTemplate();
    UpdateToolDisplay();
    ShowNameEntry(true);
    ShowNameWarning();
    prv_RefreshViews();
}

void ToolDEPanel::OnTextName()
{
    const wxString name = _nameEntry->GetName();
    // A name that cannot be a file name keeps Accept disabled as a taken one does; Accept tells why.
    if (_drumSets->FindDrumSetProfile(name))
        ShowNameWarning();
    else
        HideNameWarning();
}

void ToolDEPanel::OnNewAccept()
{
    wxBusyCursor busy;
    const std::optional<wxFileName> path = _session.AcceptName(_nameEntry->GetName());
    if (!path)
        return;
    if (_drumSets->FindDrumSetProfile(_nameEntry->GetName())) {
        ShowNameWarning();
        return;
    }
    const wxString oldName = _drumSet->GetName(), oldCreator = _drumSet->GetCreator();
    const bool oldEditable = _drumSet->IsEditable();
    _drumSet->SetName(_nameEntry->GetName());
    _drumSet->SetCreator(_nameEntry->GetCreator());
    _drumSet->SetEditable(true);
    if (!_drumSet->SaveDrumSet(*path)) {
        // Nothing was written: the entry stays open with the set as it was.
        _drumSet->SetName(oldName);
        _drumSet->SetCreator(oldCreator);
        _drumSet->SetEditable(oldEditable);
        EquipmentEditorSession::Tell(_("The DrumSet could not be saved."));
        return;
    }
    GetUndoStack().Clear();
    _drumSets->LoadDrumSetProfiles();
    ShowNameEntry(false);
    UpdateToolDisplay();
}

void ToolDEPanel::OnNewCancel()
{
    HideNameWarning();
    ShowNameEntry(false);
    if (_restoreOnCancel) {
        if (DrumSet* previous = _drumSets->FindDrumSetProfile(_previousDrumSetName))
            SelectDrumSet(previous);
        else
            wxLogWarning("ToolDEPanel::OnNewCancel DrumSetProfile(%s) doesn't exist", _previousDrumSetName);
    }
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolDEPanel::OnButtonSave(wxCommandEvent&)
{
    wxBusyCursor busy;
    prv_Save();
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolDEPanel::OnButtonSaveAs(wxCommandEvent&)
{
    _restoreOnCancel = false;
    ShowNameEntry(true);
    ShowNameWarning();
}

void ToolDEPanel::OnButtonDelete(wxCommandEvent&)
{
    if (!EquipmentEditorSession::Confirm(
            "If you continue this DrumSet will be permanently Deleted.\nDo you wish to continue?"))
        return;
    wxBusyCursor busy;
    const wxString file = _drumSet->GetFileName().GetFullPath();
    // Only a package of the Drums folder itself is ever removed.
    if (_session.IsInOwnFolder(file) && wxFileExists(file) && !wxRemoveFile(file)) {
        EquipmentEditorSession::Tell(_("The DrumSet could not be deleted."));
        return;
    }
    _drumSets->DeleteDrumSet(_drumSet->GetName());
    if (DrumSet* fallback = _drumSets->GetDefaultDrumSet())
        SelectDrumSet(fallback);
    else
        wxLogError("ToolDEPanel::OnButtonDelete Default DrumSet doesn't exist");
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolDEPanel::OnButtonImport(wxCommandEvent&)
{
    const auto chosen = EquipmentEditorSession::ChooseFileToOpen(_("Choose a DrumSet to Import"),
        crv::misc::GetDrumsDir(false), _("DrumSet (*.drum)|*.drum|All Files (*.*)|*.*"));
    if (!chosen) {
        prv_RefreshViews();
        return;
    }
    wxBusyCursor busy;
    if (_session.IsInOwnFolder(*chosen)) {
        EquipmentEditorSession::Tell(_("That drumSet is already in the system."));
        return;
    }
    // Read into a set of its own: a package that does not load leaves the working set as it was.
    MakeViewContextCurrent();
    auto imported = std::make_unique<DrumSet>();
    if (!imported->LoadDrumSet(wxFileName(*chosen), true)) {
        EquipmentEditorSession::Tell(_("Importing DrumSet Failed!"));
        return;
    }
    const wxString name = imported->GetName();
    const bool clash = _drumSets->FindDrumSetProfile(name) != nullptr;
    // A header name that is no plain file name never reaches the disk.
    if ((!clash && !_session.PathForImportedName(name, *chosen)) || !_session.ResolveBeforeSwitch()) {
        imported->Unload();
        return;
    }
    _previousDrumSetName = _drumSet->GetName();
    if (clash) {
        // Kept under a new name only: Save would replace the package of that name, so the name entry opens.
        EquipmentEditorSession::Tell(_("A DrumSet with that name already exists, please change it."));
        prv_TakeWorkingDrumSet(std::move(imported));
        _restoreOnCancel = true;
        UpdateToolDisplay();
        ShowNameEntry(true);
        ShowNameWarning();
        prv_RefreshViews();
        return;
    }
    if (!imported->SaveDrumSet(_session.PathFor(name))) {
        imported->Unload();
        EquipmentEditorSession::Tell(_("Importing DrumSet Failed!"));
        return;
    }
    EquipmentEditorSession::Tell(_("Importing DrumSet Successful!"));
    prv_TakeWorkingDrumSet(std::move(imported));
    _drumSets->LoadDrumSetProfiles();
    HideNameWarning();
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolDEPanel::OnButtonExport(wxCommandEvent&)
{
    const auto folder = EquipmentEditorSession::ChooseFolder(_("Choose a Directory to Export this DrumSet"));
    if (folder) {
        wxBusyCursor busy;
        const wxFileName kept = _drumSet->GetFileName();
        const wxFileName target = crv::misc::PackagePathInFolder(*folder, _drumSet->GetName(), "drum");
        const bool ok = target.IsOk() && _drumSet->SaveDrumSet(target);
        // The set stays tied to its package in the Drums folder.
        _drumSet->SetFileName(kept);
        EquipmentEditorSession::ReportWrite(ok, _("Exporting DrumSet Successful!"), _("Exporting DrumSet Failed!"));
    }
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolDEPanel::OnListDrumSet(wxCommandEvent& event)
{
    const int index = event.GetInt() >= 0 ? event.GetInt() : _list->GetSelection();
    auto* profile = index >= 0 && index < static_cast<int>(_list->GetCount())
        ? static_cast<DrumSet*>(_list->GetClientData(static_cast<unsigned>(index)))
        : nullptr;
    if (!profile || !_session.ResolveBeforeSwitch()) {
        PopulateDrumSetListBox();
        return;
    }
    wxBusyCursor busy;
    MakeViewContextCurrent();
    SelectDrumSet(profile);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolDEPanel::OnChoiceInstrument(wxCommandEvent&)
{
    const int index = _instrument->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    RecordDrumSetChange();
    _currentEquipment = static_cast<EquipmentTexture*>(_instrument->GetClientData(static_cast<unsigned>(index)));
    wxBusyCursor busy;
    ModelControl& models = ModelControl::GetInstance();
    _preview->MakeCurrent();
    models.SetEquipment(_currentEquipment->_name);
    SetDrumSetToModel(*_drumSet);
    for (int i = 0; i < 2; ++i) {
        _preview->AdvanceAnimation();
        prv_RefreshViews();
    }
}

void ToolDEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const auto file = EquipmentEditorSession::ChooseFileToOpen(
        _("Choose an Image to Open"), crv::misc::GetDrumsDir(true), wxImage::GetImageExtWildcard());
    if (!file)
        return;
    RecordDrumSetChange();
    MakeViewContextCurrent();
    prv_RefreshViews();
    wxBusyCursor busy;
    if (!_currentEquipment)
        wxLogWarning("ToolDEPanel::OnButtonLoadTexture - _currentEquipment doesn't exist!");
    else if (_drumSet->LoadTexture(*file, _currentEquipment->id))
        SetDrumSetToModel(*_drumSet);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolDEPanel::OnClose(wxCloseEvent& event)
{
    if (AskSaveChanges() || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
}
