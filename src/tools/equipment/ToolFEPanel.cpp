#include "tools/equipment/ToolFEPanel.h"

#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "equipment/PackageNameRules.h"
#include "foundation/MiscPaths.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/EditorProfileControls.h"
#include "tools/equipment/FlagMaterialColours.h"
#include "tools/equipment/ToolFlagEditor.h"
#include "undo/UAFlagChange.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace {

const char* const kModel = "Sally";
const char* const kTemplate = "bitmaps/Equipment/DefaultFlag.flag";
const char* const kShapesFolder = "bitmaps/Equipment/FlagShapes";

void MakeViewContextCurrent()
{
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
}

wxString Question()
{
    return _("Warning:") + "\n" + _("Changes to this Flag have not been saved,") + "\n"
        + _("would you like to save the changes now?");
}

} // namespace

ToolFEPanel::ToolFEPanel(wxWindow* mainFrame, ToolFlagEditor* tool)
    : ToolPanelEditor(mainFrame)
    , _tool(tool)
    , _flags(FlagSingleton::GetInstance())
    , _flag(std::make_unique<Flag>())
    , _preview(std::make_unique<EditorPreview>(kModel))
    , _session(GetUndoStack(), crv::misc::GetFlagsDir(true), "flag", Question())
{
    _session.SetEditableRule([this] { return _flag->IsEditable(); });
    _session.SetSaveAction([this] { return prv_Save(); });
    LoadFlagShapes();

    const int labelFlags = wxRIGHT | wxTOP | wxBOTTOM;
    auto label = [this, labelFlags](wxBoxSizer* section, const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, labelFlags, 5);
    };
    auto centred = [](wxBoxSizer* section, wxWindow* window, int flags) {
        section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | flags, 5);
    };
    auto slider = [this](int value, int maximum) {
        return new mySkinSliderHorz(
            this, wxID_ANY, value, maximum, wxDefaultPosition, wxSize(132, -1), wxBORDER_NONE, "slider");
    };
    auto box = [this] {
        return new mySpinCtrl(this, wxID_ANY, "100", wxDefaultPosition, wxSize(60, 20), 0x4000, 0, 200, 100);
    };
    auto picker = [this] {
        return new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
            wxDefaultValidator, "colourpicker");
    };

    wxBoxSizer* general = GetFirstSection(_("General"));
    wxBoxSizer* edit = GetSecondSection(_("Edit Flag"));
    wxBoxSizer* pole = GetThirdSection(_("Edit Pole"));
    _profiles = std::make_unique<EditorProfileControls>(this, general, "Flags:");
    _nameEntry = std::make_unique<EditorNameEntry>(this, general, "Flag");

    label(edit, "Flag Shape:");
    _shape
        = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    centred(edit, _shape, wxALL);
    _loadTexture = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    centred(edit, _loadTexture, wxTOP | wxBOTTOM);
    _removeTexture = new myPropertiesButton(this, wxID_ANY, _("Remove Texture"));
    centred(edit, _removeTexture, wxTOP | wxBOTTOM);
    label(edit, "Texture Vertical Scale:");
    _verticalSlider = slider(100, 200);
    centred(edit, _verticalSlider, wxTOP | wxBOTTOM);
    _verticalBox = box();
    centred(edit, _verticalBox, wxALL);
    label(edit, "Texture Horizontal Scale:");
    _horizontalSlider = slider(100, 200);
    centred(edit, _horizontalSlider, wxTOP | wxBOTTOM);
    _horizontalBox = box();
    centred(edit, _horizontalBox, wxALL);
    label(edit, "Change Color:");
    _overlay = new mySkinCheckBox(this, wxID_ANY, _("Color Overlay"));
    edit->Add(_overlay, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _overlayColour = picker();
    centred(edit, _overlayColour, wxALL);
    label(edit, "Flag Opacity:");
    _opacity = slider(255, 255);
    centred(edit, _opacity, wxTOP | wxBOTTOM);
    label(pole, "Change Color:");
    _poleColour = picker();
    centred(pole, _poleColour, wxALL);

    if (_preview->CreateInstance("Flag")) {
        ModelControl& models = ModelControl::GetInstance();
        models.SetEquipmentAnimation("Spin", 0.0f);
        if (ModelGroup* group = _preview->GetModelGroup()) {
            if (ModelSetInstance* instance = group->GetModelSet(_preview->GetInstance()))
                instance->top->SetAnimationTime(1.0f);
            models.UpdateAnimation(EditorPreview::kAnimationStep, 15);
            group->SetUniformByName(_preview->GetInstance(), "Corvanta");
        }
    }
    PopulateFlagListBox();
    PopulateFlagShapeChoice();
    LayoutSections();
    if (Flag* profile = _flags->GetDefaultFlag())
        SelectFlag(profile);
    else
        wxLogError("ToolFEPanel::CreateToolPanel: Could not load default flag profile.");
    UpdateToolDisplay();

    Bind(wxEVT_CLOSE_WINDOW, &ToolFEPanel::OnClose, this);
    _profiles->newButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonNew, this);
    _profiles->deleteButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonDelete, this);
    _profiles->importButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonImport, this);
    _profiles->exportButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonExport, this);
    _profiles->saveButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonSave, this);
    _profiles->saveAsButton->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonSaveAs, this);
    _profiles->list->Bind(wxEVT_LISTBOX, &ToolFEPanel::OnListFlag, this);
    _profiles->list->Bind(wxEVT_LISTBOX_DCLICK, &ToolFEPanel::OnListFlag, this);
    _nameEntry->SetHandlers([this] { OnTextName(); }, [this] { OnNewAccept(); }, [this] { OnNewCancel(); });
    _shape->Bind(wxEVT_CHOICE, &ToolFEPanel::OnChoiceFlagShape, this);
    _loadTexture->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonLoadTexture, this);
    _removeTexture->Bind(wxEVT_BUTTON, &ToolFEPanel::OnButtonRemoveTexture, this);
    _verticalSlider->Bind(wxEVT_SLIDER, &ToolFEPanel::OnSliderVerticalScale, this);
    _verticalBox->Bind(wxEVT_SPINCTRL, &ToolFEPanel::OnSpinVerticalScale, this);
    _horizontalSlider->Bind(wxEVT_SLIDER, &ToolFEPanel::OnSliderHorizontalScale, this);
    _horizontalBox->Bind(wxEVT_SPINCTRL, &ToolFEPanel::OnSpinHorizontalScale, this);
    _overlay->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolFEPanel::OnCheckColorOverlay), nullptr, this);
    _overlayColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourOverlay, this);
    _opacity->Bind(wxEVT_SLIDER, &ToolFEPanel::OnSliderOpacity, this);
    _poleColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourPole, this);
}

ToolFEPanel::~ToolFEPanel()
{
    // The history points at the working flag, which goes below.
    GetUndoStack().Clear();
    _preview.reset();
    _flag->Unload();
    Unbind(wxEVT_CLOSE_WINDOW, &ToolFEPanel::OnClose, this);
    _profiles->newButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonNew, this);
    _profiles->deleteButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonDelete, this);
    _profiles->importButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonImport, this);
    _profiles->exportButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonExport, this);
    _profiles->saveButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonSave, this);
    _profiles->saveAsButton->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonSaveAs, this);
    _profiles->list->Unbind(wxEVT_LISTBOX, &ToolFEPanel::OnListFlag, this);
    _profiles->list->Unbind(wxEVT_LISTBOX_DCLICK, &ToolFEPanel::OnListFlag, this);
    _nameEntry->SetHandlers({}, {}, {});
    _shape->Unbind(wxEVT_CHOICE, &ToolFEPanel::OnChoiceFlagShape, this);
    _loadTexture->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonLoadTexture, this);
    _removeTexture->Unbind(wxEVT_BUTTON, &ToolFEPanel::OnButtonRemoveTexture, this);
    _verticalSlider->Unbind(wxEVT_SLIDER, &ToolFEPanel::OnSliderVerticalScale, this);
    _verticalBox->Unbind(wxEVT_SPINCTRL, &ToolFEPanel::OnSpinVerticalScale, this);
    _horizontalSlider->Unbind(wxEVT_SLIDER, &ToolFEPanel::OnSliderHorizontalScale, this);
    _horizontalBox->Unbind(wxEVT_SPINCTRL, &ToolFEPanel::OnSpinHorizontalScale, this);
    _overlay->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolFEPanel::OnCheckColorOverlay), nullptr, this);
    _overlayColour->Unbind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourOverlay, this);
    _opacity->Unbind(wxEVT_SLIDER, &ToolFEPanel::OnSliderOpacity, this);
    _poleColour->Unbind(wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourPole, this);
}

int ToolFEPanel::ScaleToControl(float scale)
{
    return static_cast<int>(scale * 100.0f);
}

void ToolFEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    if (_nameEntry->IsOpen())
        return;
    _nameEntry->ShowProfile(_flag->GetName(), _flag->GetCreator());
    float x = 1.0f, y = 1.0f;
    _flag->GetScale(x, y);
    _horizontalSlider->SetValue(ScaleToControl(x));
    _horizontalBox->SetValue(ScaleToControl(x));
    _verticalSlider->SetValue(ScaleToControl(y));
    _verticalBox->SetValue(ScaleToControl(y));
    _overlayColour->SetColour(_flag->GetOverlayColour());
    _overlay->SetValue(_flag->GetColourOverlay());
    _opacity->SetValue(_flag->GetOpacity());
    _poleColour->SetColour(_flag->GetPoleColour());
    UpdateEnabledControls();
    PopulateFlagListBox();
    Refresh(false);
    Update();
}

bool ToolFEPanel::Undo()
{
    MakeViewContextCurrent();
    return ToolPanelEditor::Undo();
}

bool ToolFEPanel::Redo()
{
    MakeViewContextCurrent();
    return ToolPanelEditor::Redo();
}

void ToolFEPanel::UpdateEnabledControls()
{
    if (_flag->IsEditable()) {
        EnableSection(0, true);
        EnableSection(1, true);
        _nameEntry->EnableFields(true);
        return;
    }
    // A locked flag can be changed and kept under a new name, but not saved, exported or deleted.
    EnableSection(0, false);
    _profiles->EnableForLockedProfile();
}

void ToolFEPanel::ShowNameEntry(bool open)
{
    wxWindowUpdateLocker freeze(this);
    EnableSection(0, !open);
    EnableSection(1, !open);
    _nameEntry->Open(open);
}

void ToolFEPanel::ShowNameWarning()
{
    _nameEntry->ShowWarning();
}

void ToolFEPanel::HideNameWarning()
{
    _nameEntry->HideWarning();
}

void ToolFEPanel::LoadFlagShapes()
{
    _flagShapes.clear();
    if (!wxDir::Exists(kShapesFolder))
        return;
    wxArrayString files;
    wxDir::GetAllFiles(kShapesFolder, &files, "*.*", wxDIR_FILES);
    // The listing order of the platform is not defined; the choice shows the shapes by name.
    files.Sort();
    for (const wxString& file : files)
        _flagShapes.push_back(file);
}

void ToolFEPanel::PopulateFlagListBox()
{
    _profiles->FillList(
        _flags->GetCount(),
        [this](int i, wxString& name) -> void* {
            Flag* profile = _flags->GetFlagAt(i);
            if (profile)
                name = profile->GetName();
            return profile;
        },
        _flag->GetName());
}

wxListBox* ToolFEPanel::GetFlagList() const
{
    return _profiles->list;
}

void ToolFEPanel::PopulateFlagShapeChoice()
{
    _shape->Clear();
    for (wxString& file : _flagShapes)
        _shape->Append(wxGetTranslation(wxFileName(file).GetName()), &file);
    _shape->SetStringSelection(wxGetTranslation("SlightCurve"));
}

bool ToolFEPanel::HasUnsavedChanges() const
{
    return _session.HasUnsavedChanges();
}

bool ToolFEPanel::AskSaveChanges(EquipmentEditorSession::Answer* answer)
{
    return _session.AskSaveChanges(answer);
}

bool ToolFEPanel::SelectFlag(Flag* profile)
{
    if (!profile || !ModelControl::GetInstance().GetModelGroup(kModel))
        return false;
    MakeViewContextCurrent();
    auto loaded = std::make_unique<Flag>();
    if (!loaded->LoadFlag(profile->GetFileName(), true))
        wxLogError("ToolFEPanel::SelectFlag %s could not be loaded", profile->GetName());
    prv_TakeWorkingFlag(std::move(loaded));
    return true;
}

bool ToolFEPanel::LoadNewFlagTemplate()
{
    MakeViewContextCurrent();
    auto fresh = std::make_unique<Flag>();
    const bool ok = fresh->LoadFlag(wxFileName(kTemplate), true);
    if (!ok)
        wxLogError("ToolFEPanel::LoadNewFlagTemplate %s could not be loaded", kTemplate);
    fresh->SetName(wxEmptyString);
    fresh->SetEditable(true);
    prv_TakeWorkingFlag(std::move(fresh));
    return ok;
}

void ToolFEPanel::prv_TakeWorkingFlag(std::unique_ptr<Flag> flag)
{
    _flag->Unload();
    _flag = std::move(flag);
    // The old flag's history would write its state into this one.
    _session.ForgetHistory();
    for (EditorBurstGate* gate :
        { &_horizontalSliderBurst, &_horizontalBoxBurst, &_verticalSliderBurst, &_verticalBoxBurst, &_opacityBurst })
        gate->Reset();
    SetFlagToModel(*_flag);
}

bool ToolFEPanel::SetFlagToModel(Flag& flag)
{
    ModelGroup* group = _preview->GetModelGroup();
    if (!group)
        return false;
    // The preview wears the working copy's own materials, not those of the profile of the same name.
    if (flag.GetFlagMaterialId() >= 0)
        group->SetFlag({ flag.GetName(), flag.GetFlagMaterialId(), flag.GetPoleMaterialId() }, _preview->GetInstance());
    if (!_preview->SetBanner(flag.GetBannerImage()))
        wxLogError("ToolFEPanel::SetFlagToModel Logo Does Not Exist");
    return true;
}

void ToolFEPanel::RecordFlagChange()
{
    if (_flag)
        GetUndoStack().AddUndo(new UAFlagChange(_flag.get()));
}

void ToolFEPanel::prv_RecordBurst(EditorBurstGate& gate)
{
    if (gate.StartsBurst())
        RecordFlagChange();
}

void ToolFEPanel::DrawPreview(int renderMode)
{
    _preview->DrawSurroundings(renderMode);
    {
        const FlagMaterialColours::Choice choice { _flag->GetColourOverlay(), _flag->GetOverlayColour(),
            _flag->GetOpacity(), _flag->GetPoleColour() };
        FlagMaterialColours colours(_flag->GetFlagMaterial().get(), _flag->GetPoleMaterial().get(), choice);
        _preview->DrawModel();
    }
    _preview->AdvanceAnimation();
}

void ToolFEPanel::prv_RefreshViews()
{
    crv::ports::Views().RefreshViews();
}

bool ToolFEPanel::prv_Save()
{
    const wxFileName path = _session.PathFor(_flag->GetName());
    if (!path.IsOk() || !_flag->SaveFlag(path)) {
        EquipmentEditorSession::Tell(_("The Flag could not be saved."));
        return false;
    }
    // Every later user of the flag loads the package just written.
    _flags->UnloadFlag(_flag->GetName());
    HideNameWarning();
    GetUndoStack().SetSaved(true);
    return true;
}

void ToolFEPanel::OnButtonNew(wxCommandEvent&)
{
    if (!_session.ResolveBeforeSwitch())
        return;
    _restoreOnCancel = true;
    _previousFlagName = _flag->GetName();
    LoadNewFlagTemplate();
    UpdateToolDisplay();
    ShowNameEntry(true);
    ShowNameWarning();
    prv_RefreshViews();
}

void ToolFEPanel::OnTextName()
{
    if (_flags->FindFlagProfile(_nameEntry->GetName()))
        ShowNameWarning();
    else
        HideNameWarning();
}

void ToolFEPanel::OnNewAccept()
{
    wxBusyCursor busy;
    const wxString name = _nameEntry->GetName();
    const std::optional<wxFileName> path = _session.AcceptName(name);
    if (!path)
        return;
    if (_flags->FindFlagProfile(name)) {
        ShowNameWarning();
        return;
    }
    const wxString oldName = _flag->GetName(), oldCreator = _flag->GetCreator();
    const bool oldEditable = _flag->IsEditable();
    _flag->SetName(name);
    _flag->SetCreator(_nameEntry->GetCreator());
    _flag->SetEditable(true);
    if (!_flag->SaveFlag(*path)) {
        // Nothing was written: the entry stays open with the flag as it was.
        _flag->SetName(oldName);
        _flag->SetCreator(oldCreator);
        _flag->SetEditable(oldEditable);
        EquipmentEditorSession::Tell(_("The Flag could not be saved."));
        return;
    }
    GetUndoStack().Clear();
    _flags->LoadFlagProfiles();
    ShowNameEntry(false);
    UpdateToolDisplay();
}

void ToolFEPanel::OnNewCancel()
{
    HideNameWarning();
    ShowNameEntry(false);
    if (_restoreOnCancel) {
        if (Flag* previous = _flags->FindFlagProfile(_previousFlagName))
            SelectFlag(previous);
        else
            wxLogError("ToolFEPanel::OnNewCancel FlagProfile(%s) doesn't exist", _previousFlagName);
    }
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnButtonSave(wxCommandEvent&)
{
    prv_Save();
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolFEPanel::OnButtonSaveAs(wxCommandEvent&)
{
    _restoreOnCancel = false;
    ShowNameEntry(true);
    ShowNameWarning();
}

void ToolFEPanel::OnButtonDelete(wxCommandEvent&)
{
    if (!EquipmentEditorSession::Confirm(wxString(_("If you continue this Flag will be permanently Deleted.")) + "\n"
            + _("Do you wish to continue?")))
        return;
    wxBusyCursor busy;
    const wxString file = _flag->GetFileName().GetFullPath();
    // Only a package of the Flags folder itself is ever removed.
    if (_session.IsInOwnFolder(file) && wxFileExists(file) && !wxRemoveFile(file)) {
        EquipmentEditorSession::Tell(_("The Flag could not be deleted."));
        return;
    }
    _flags->DeleteFlag(_flag->GetName());
    if (Flag* fallback = _flags->GetDefaultFlag())
        SelectFlag(fallback);
    else
        wxLogError("ToolFEPanel::OnButtonDelete Default Flag doesn't exist");
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolFEPanel::OnButtonImport(wxCommandEvent&)
{
    const auto chosen = EquipmentEditorSession::ChooseFileToOpen(
        _("Choose a Flag to Import"), crv::misc::GetFlagsDir(false), _("Flag (*.flag)|*.flag|All Files (*.*)|*.*"));
    if (!chosen) {
        prv_RefreshViews();
        return;
    }
    wxBusyCursor busy;
    if (_session.IsInOwnFolder(*chosen)) {
        EquipmentEditorSession::Tell(_("That flag is already in the system."));
        return;
    }
    // Read into a flag of its own: a package that does not load leaves the working flag as it was.
    MakeViewContextCurrent();
    auto imported = std::make_unique<Flag>();
    if (!imported->LoadFlag(wxFileName(*chosen), true)) {
        EquipmentEditorSession::Tell(_("Importing Flag Failed!"));
        return;
    }
    const wxString name = imported->GetName();
    const bool clash = _flags->FindFlagProfile(name) != nullptr;
    // A header name that is no plain file name never reaches the disk.
    if ((!clash && !_session.PathForImportedName(name, *chosen)) || !_session.ResolveBeforeSwitch()) {
        imported->Unload();
        return;
    }
    _previousFlagName = _flag->GetName();
    if (clash) {
        // Kept under a new name only: Save would replace the package of that name, so the name entry opens.
        EquipmentEditorSession::Tell(_("A Flag with that name already exists, please change it."));
        prv_TakeWorkingFlag(std::move(imported));
        _restoreOnCancel = true;
        UpdateToolDisplay();
        ShowNameEntry(true);
        ShowNameWarning();
        prv_RefreshViews();
        return;
    }
    if (!imported->SaveFlag(_session.PathFor(name))) {
        imported->Unload();
        EquipmentEditorSession::Tell(_("Importing Flag Failed!"));
        return;
    }
    EquipmentEditorSession::Tell(_("Importing Flag Successful!"));
    prv_TakeWorkingFlag(std::move(imported));
    _flags->LoadFlagProfiles();
    HideNameWarning();
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnButtonExport(wxCommandEvent&)
{
    const auto folder = EquipmentEditorSession::ChooseFolder(_("Choose a Directory to Export this Flag"));
    if (folder) {
        wxBusyCursor busy;
        const wxFileName kept = _flag->GetFileName();
        const wxFileName target = crv::misc::PackagePathInFolder(*folder, _flag->GetName(), "flag");
        const bool ok = target.IsOk() && _flag->SaveFlag(target);
        // The flag stays tied to its package in the Flags folder.
        _flag->SetFileName(kept);
        EquipmentEditorSession::ReportWrite(ok, _("Exporting Flag Successful!"), _("Exporting Flag Failed!"));
    }
    prv_RefreshViews();
    UpdateToolDisplay();
}

void ToolFEPanel::OnListFlag(wxCommandEvent& event)
{
    const int index = event.GetInt() >= 0 ? event.GetInt() : _profiles->list->GetSelection();
    auto* profile = static_cast<Flag*>(_profiles->ProfileAt(index));
    if (!profile || !_session.ResolveBeforeSwitch()) {
        PopulateFlagListBox();
        return;
    }
    wxBusyCursor busy;
    SelectFlag(profile);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnChoiceFlagShape(wxCommandEvent&)
{
    const int index = _shape->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    RecordFlagChange();
    wxBusyCursor busy;
    MakeViewContextCurrent();
    _flag->LoadShape(*static_cast<wxString*>(_shape->GetClientData(static_cast<unsigned>(index))));
    prv_RefreshViews();
}

void ToolFEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const auto file = EquipmentEditorSession::ChooseFileToOpen(_("Choose an Image to Open"),
        crv::misc::GetFlagsDir(true), wxString(_("Image Files")) + wxImage::GetImageExtWildcard());
    if (!file)
        return;
    RecordFlagChange();
    MakeViewContextCurrent();
    prv_RefreshViews();
    wxBusyCursor busy;
    _flag->LoadTexture(*file);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnButtonRemoveTexture(wxCommandEvent&)
{
    RecordFlagChange();
    MakeViewContextCurrent();
    _flag->ClearTexture();
    prv_RefreshViews();
}

void ToolFEPanel::OnSliderHorizontalScale(wxCommandEvent&)
{
    prv_RecordBurst(_horizontalSliderBurst);
    const int v = _horizontalSlider->GetValue();
    _horizontalBox->SetValue(v);
    MakeViewContextCurrent();
    _flag->SetScaleX(static_cast<float>(v / 100.0));
    SetFlagToModel(*_flag);
    prv_RefreshViews();
    _horizontalSliderBurst.Finish();
}

void ToolFEPanel::OnSpinHorizontalScale(wxSpinEvent&)
{
    prv_RecordBurst(_horizontalBoxBurst);
    const int v = _horizontalBox->GetValue();
    _horizontalSlider->SetValue(v);
    MakeViewContextCurrent();
    _flag->SetScaleX(static_cast<float>(v / 100.0));
    prv_RefreshViews();
    _horizontalBoxBurst.Finish();
}

void ToolFEPanel::OnSliderVerticalScale(wxCommandEvent&)
{
    prv_RecordBurst(_verticalSliderBurst);
    const int v = _verticalSlider->GetValue();
    _verticalBox->SetValue(v);
    MakeViewContextCurrent();
    _flag->SetScaleY(static_cast<float>(v / 100.0));
    prv_RefreshViews();
    _verticalSliderBurst.Finish();
}

void ToolFEPanel::OnSpinVerticalScale(wxSpinEvent&)
{
    prv_RecordBurst(_verticalBoxBurst);
    const int v = _verticalBox->GetValue();
    _verticalSlider->SetValue(v);
    MakeViewContextCurrent();
    _flag->SetScaleY(static_cast<float>(v / 100.0));
    prv_RefreshViews();
    _verticalBoxBurst.Finish();
}

void ToolFEPanel::OnSliderOpacity(wxCommandEvent&)
{
    prv_RecordBurst(_opacityBurst);
    _flag->SetOpacity(static_cast<unsigned char>(std::clamp(_opacity->GetValue(), 0, 255)));
    prv_RefreshViews();
    _opacityBurst.Finish();
}

void ToolFEPanel::OnCheckColorOverlay(wxCommandEvent&)
{
    RecordFlagChange();
    _flag->SetColourOverlay(_overlay->GetValue());
    prv_RefreshViews();
}

void ToolFEPanel::OnColourOverlay(wxColourPickerEvent& event)
{
    const wxColour colour = event.GetColour();
    RecordFlagChange();
    _flag->SetOverlayColour(colour);
    _flag->SetColourOverlay(true);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnColourPole(wxColourPickerEvent& event)
{
    const wxColour colour = event.GetColour();
    RecordFlagChange();
    _flag->SetPoleColour(colour);
    UpdateToolDisplay();
    prv_RefreshViews();
}

void ToolFEPanel::OnClose(wxCloseEvent& event)
{
    if (AskSaveChanges() || !event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
}
