// The uniform editor's pane: construction, the refresh with its list fillers and enabling, and the handlers of
// the "Edit Uniform" section (regions, colours, textures, accessories, equipment).

#include "tools/equipment/ToolUEPanel.h"

#include "equipment/Uniform.h"
#include "foundation/MiscPaths.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "undo/UAUniformAccessory.h"
#include "undo/UAUniformColour.h"
#include "undo/UAUniformTextureLoad.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {

const char* const kAccessoryTypes[] = { "Head", "Arms", "Body", "Neck", "Shoulders", "Legs", "Feet", "Equip" };

wxString DefaultEquipment(const wxString& model)
{
    if (model == "James")
        return "trumpet";
    if (model == "Sally")
        return "Saber";
    return wxString();
}

ModelPart* PartOf(wxChoice* choice)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : static_cast<ModelPart*>(choice->GetClientData(selection));
}

} // namespace

ToolUEPanel::ToolUEPanel(wxWindow* frame)
    : ToolPanelEditor(frame)
    , _textureDir(crv::misc::GetUniformsDir(false))
    , m_session(GetUndoStack(), crv::misc::GetUniformsDir(false), "uni",
          "Warning:\nChanges to this Uniform have not been saved,\nwould you like to save the changes now?")
{
    m_session.SetEditableRule([this] { return _uniform && _uniform->IsEditable(); });
    m_session.SetSaveAction([this] { return prv_Save(); });
    prv_CreateControls();
    SetPerformerModel("James");
    PopulateRegionChoice();
    PopulateAccessoryChoices();
    LayoutSections();
    prv_Bind(true);
    UpdateToolDisplay();
}

ToolUEPanel::~ToolUEPanel()
{
    prv_Bind(false);
    prv_DeletePreviewInstance();
    // The uniforms this session loaded and nobody wears are unloaded again; the default stays for the groups.
    const auto used = PerformerListSingleton::GetInstance().FindAllUsedUniforms();
    ModelControl& models = ModelControl::GetInstance();
    for (const char* model : { "James", "Sally" }) {
        if (!models.HasModelGroup(model))
            continue;
        ModelGroup* group = models.GetModelGroup(model);
        const auto& loaded = group->GetLoadedUniforms();
        for (size_t i = loaded.size(); i-- > 1;) {
            const Uniform& uniform = *loaded[i];
            if (uniform.GetName() == "Corvanta"
                || used.count({ std::string(uniform.GetBaseFileName().utf8_str()), model }) != 0)
                continue;
            group->DeleteUniform(uniform.GetId());
        }
    }
}

void ToolUEPanel::prv_CreateControls()
{
    const int labelFlags = wxRIGHT | wxTOP | wxBOTTOM;
    auto half = [this](const char* text) { return new myPropertiesButtonHalf(this, wxID_ANY, wxGetTranslation(text)); };
    auto label = [&](wxBoxSizer* section, const char* text) {
        section->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, labelFlags, 5);
    };

    wxBoxSizer* general = GetFirstSection(_("General"));
    wxGridSizer* files = new wxGridSizer(2, 0, 0);
    for (auto [button, text] :
        { std::pair { &_buttonNew, "New" }, { &_buttonDelete, "Delete" }, { &_buttonImport, "Import" },
            { &_buttonExport, "Export" }, { &_buttonSave, "Save" }, { &_buttonSaveAs, "Save As" } }) {
        *button = half(text);
        files->Add(*button, 0, wxALL, 5);
    }
    general->Add(files, 0, wxALIGN_CENTER_HORIZONTAL);
    label(general, "Performer Model:");
    _choiceModel = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    _choiceModel->Append(_("James"));
    _choiceModel->Append(_("Sally"));
    _choiceModel->SetSelection(0);
    general->Add(_choiceModel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(general, "Uniforms:");
    _listUniforms = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(112, 87), 0, nullptr, wxLB_SINGLE);
    general->Add(_listUniforms, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _nameEntry = std::make_unique<EditorNameEntry>(this, general, "Uniform");
    _nameEntry->SetHandlers([this] { OnTextName(); }, [this] { OnNewAccept(); }, [this] { OnNewCancel(); });

    wxBoxSizer* edit = GetSecondSection(_("Edit Uniform"));
    label(edit, "Accessories:");
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    wxChoice** choices[] = { &_choiceHead, &_choiceArms, &_choiceBody, &_choiceNeck, &_choiceShoulders, &_choiceLegs,
        &_choiceFeet, &_choiceEquip };
    for (size_t i = 0; i < 8; ++i) {
        const wxString type = kAccessoryTypes[i];
        const int labelWidth = type == "Shoulders" ? 51 : 32;
        grid->Add(
            new myStaticText(this, wxID_ANY, wxGetTranslation(type + ":"), wxDefaultPosition, wxSize(labelWidth, -1)),
            0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        *choices[i] = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(80, -1));
        grid->Add(*choices[i], 0);
    }
    edit->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(edit, "Current Region:");
    _choiceRegion = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    edit->Add(_choiceRegion, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(edit, "Change Texture:");
    _choiceTexture = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    edit->Add(_choiceTexture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _buttonLoadTexture = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    edit->Add(_buttonLoadTexture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _buttonRemove = half("Remove");
    edit->Add(_buttonRemove, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _buttonRemove->Hide();
    label(edit, "Change Color:");
    _checkColorOverlay = new mySkinCheckBox(this, wxID_ANY, _("Color Overlay"));
    edit->Add(_checkColorOverlay, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    _colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);
    edit->Add(_colourPicker, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxBoxSizer* colours = new wxBoxSizer(wxHORIZONTAL);
    _buttonCopyColor = half("Copy Color");
    _buttonPasteColor = half("Paste Color");
    colours->Add(_buttonCopyColor, 0, wxALL, 5);
    colours->Add(_buttonPasteColor, 0, wxALL, 5);
    edit->Add(colours, 0, wxALIGN_CENTER_HORIZONTAL);
}

void ToolUEPanel::prv_Bind(bool bind)
{
    auto button = [bind, this](wxWindow* control, void (ToolUEPanel::*handler)(wxCommandEvent&)) {
        if (bind)
            control->Bind(wxEVT_BUTTON, handler, this);
        else
            control->Unbind(wxEVT_BUTTON, handler, this);
    };
    auto choice = [bind, this](wxWindow* control, auto handler) {
        if (bind)
            control->Bind(wxEVT_CHOICE, handler, this);
        else
            control->Unbind(wxEVT_CHOICE, handler, this);
    };
    if (bind)
        Bind(wxEVT_CLOSE_WINDOW, &ToolUEPanel::OnClose, this);
    else
        Unbind(wxEVT_CLOSE_WINDOW, &ToolUEPanel::OnClose, this);
    button(_buttonNew, &ToolUEPanel::OnButtonNew);
    button(_buttonDelete, &ToolUEPanel::OnButtonDelete);
    button(_buttonImport, &ToolUEPanel::OnImportUniform);
    button(_buttonExport, &ToolUEPanel::OnButtonExport);
    button(_buttonSave, &ToolUEPanel::OnButtonSave);
    button(_buttonSaveAs, &ToolUEPanel::OnButtonSaveAs);
    choice(_choiceModel, &ToolUEPanel::OnChoiceModel);
    wxChoice* regions[]
        = { _choiceHead, _choiceArms, _choiceBody, _choiceNeck, _choiceShoulders, _choiceLegs, _choiceFeet };
    for (wxChoice* region : regions)
        choice(region, &ToolUEPanel::prv_OnAccessoryEvent);
    choice(_choiceEquip, &ToolUEPanel::OnChoiceEquip);
    choice(_choiceRegion, &ToolUEPanel::OnChoiceRegion);
    choice(_choiceTexture, &ToolUEPanel::OnChoiceTexture);
    button(_buttonLoadTexture, &ToolUEPanel::OnButtonLoadTexture);
    if (bind)
        _checkColorOverlay->GetCheckBox()->Bind(wxEVT_CHECKBOX, &ToolUEPanel::OnCheckColorOverlay, this);
    else
        _checkColorOverlay->GetCheckBox()->Unbind(wxEVT_CHECKBOX, &ToolUEPanel::OnCheckColorOverlay, this);
    if (bind)
        _colourPicker->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolUEPanel::OnColourPicker, this);
    else
        _colourPicker->Unbind(wxEVT_COLOURPICKER_CHANGED, &ToolUEPanel::OnColourPicker, this);
    button(_buttonCopyColor, &ToolUEPanel::OnButtonCopyColor);
    button(_buttonPasteColor, &ToolUEPanel::OnButtonPasteColor);
    if (bind)
        _listUniforms->Bind(wxEVT_LISTBOX, &ToolUEPanel::OnListActiveUniform, this);
    else
        _listUniforms->Unbind(wxEVT_LISTBOX, &ToolUEPanel::OnListActiveUniform, this);
}

ModelGroup* ToolUEPanel::GetModelGroup() const
{
    return ModelControl::GetInstance().GetModelGroup(_modelName);
}

int ToolUEPanel::GetPreviewInstance() const
{
    return _preview ? _preview->GetInstance() : -1;
}

CrvTextCtrl* ToolUEPanel::GetNameField() const
{
    return _nameEntry->GetNameField();
}

CrvTextCtrl* ToolUEPanel::GetCreatorField() const
{
    return _nameEntry->GetCreatorField();
}

wxChoice* ToolUEPanel::GetAccessoryChoice(const wxString& type) const
{
    wxChoice* const choices[] = { _choiceHead, _choiceArms, _choiceBody, _choiceNeck, _choiceShoulders, _choiceLegs,
        _choiceFeet, _choiceEquip };
    for (size_t i = 0; i < 8; ++i)
        if (type == kAccessoryTypes[i])
            return choices[i];
    return nullptr;
}

myPropertiesButtonHalf* ToolUEPanel::GetButton(const wxString& caption) const
{
    for (myPropertiesButtonHalf* button :
        { _buttonNew, _buttonDelete, _buttonImport, _buttonExport, _buttonSave, _buttonSaveAs, _buttonCopyColor,
            _buttonPasteColor, _nameEntry->GetAcceptButton(), _nameEntry->GetCancelButton() })
        if (button->GetLabel() == wxGetTranslation(caption))
            return button;
    return nullptr;
}

bool ToolUEPanel::IsNameEntryShown() const
{
    return _nameEntry->IsOpen();
}

bool ToolUEPanel::IsNameWarningShown() const
{
    return _nameEntry->IsWarningShown();
}

bool ToolUEPanel::HasUnsavedChanges() const
{
    return m_session.HasUnsavedChanges();
}

void ToolUEPanel::prv_Redraw()
{
    crv::ports::Views().RefreshViews();
}

void ToolUEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    if (_nameEntry->IsOpen())
        return;
    if (_uniform)
        _nameEntry->ShowProfile(_uniform->GetName(), _uniform->GetCreator());
    if (_currentRegion) {
        _colourPicker->SetColour(_currentRegion->tint.IsOk() ? _currentRegion->tint : *wxWHITE);
        _checkColorOverlay->SetValue(!_currentRegion->untinted);
    }
    PopulateUniformList();
    PopulateTextureChoice();
    PopulateRegionChoice();
    UpdateAccessoryChoices();
    UpdateEnabledStates();
    Refresh(false);
    Update();
}

void ToolUEPanel::PopulateUniformList()
{
    _listUniforms->Clear();
    ModelGroup* group = GetModelGroup();
    if (!group)
        return;
    for (const auto& profile : group->GetUniformProfiles())
        _listUniforms->Append(profile->GetName());
    if (_uniform)
        _listUniforms->SetStringSelection(_uniform->GetName());
}

void ToolUEPanel::PopulateTextureChoice()
{
    const wxString shown = _choiceTexture->GetStringSelection();
    _choiceTexture->Clear();
    ModelGroup* group = GetModelGroup();
    if (!group || !_currentRegion)
        return;
    for (const auto& profile : group->GetUniformProfiles())
        if (profile->HasPartMaterial(_currentRegion->Id))
            _choiceTexture->Append(profile->GetName());
    if (!_choiceTexture->SetStringSelection(shown) && _choiceTexture->GetCount() > 0)
        _choiceTexture->SetSelection(0);
}

void ToolUEPanel::PopulateRegionChoice()
{
    const wxString remembered = _currentRegion ? _currentRegion->Name : wxString("ShirtFront");
    _choiceRegion->Clear();
    ModelGroup* group = GetModelGroup();
    if (!group)
        return;
    ModelPart* shirt = nullptr;
    ModelPart* found = nullptr;
    for (const auto& owned : group->GetModelParts()) {
        ModelPart* part = owned.get();
        bool shown = part->Accessory == "No";
        for (ModelPart* attached : _attachedAccessories)
            shown = shown || attached->Name == part->Name;
        if (!shown)
            continue;
        _choiceRegion->Append(wxGetTranslation(part->Name), part);
        if (part->Name == "ShirtFront")
            shirt = part;
        if (part->Name == remembered)
            found = part;
    }
    // Without a "ShirtFront" the first body part stands in, so the editor always has a region to work on.
    if (!shirt && _choiceRegion->GetCount() > 0)
        shirt = static_cast<ModelPart*>(_choiceRegion->GetClientData(0));
    _currentRegion = found ? found : shirt;
    if (_currentRegion)
        _choiceRegion->SetStringSelection(wxGetTranslation(_currentRegion->Name));
}

void ToolUEPanel::PopulateAccessoryChoices()
{
    for (const char* type : kAccessoryTypes) {
        wxChoice* choice = GetAccessoryChoice(type);
        choice->Clear();
        choice->Append(_("None"), static_cast<void*>(nullptr));
        choice->SetSelection(0);
    }
    if (ModelGroup* group = GetModelGroup())
        for (const auto& part : group->GetModelParts())
            if (wxChoice* choice = part->Accessory == "No" ? nullptr : GetAccessoryChoice(part->Accessory))
                choice->Append(wxGetTranslation(part->Name), part.get());
    const wxString equipment = DefaultEquipment(_modelName);
    if (!equipment.empty())
        _choiceEquip->SetStringSelection(wxGetTranslation(equipment));
}

void ToolUEPanel::UpdateEnabledStates()
{
    const bool editable = _uniform && _uniform->IsEditable();
    EnableSection(0, editable);
    EnableSection(1, _uniform != nullptr);
    _nameEntry->EnableFields(editable);
    if (!editable)
        for (wxWindow* window :
            std::initializer_list<wxWindow*> { _listUniforms, _buttonNew, _buttonImport, _buttonSaveAs, _choiceModel })
            window->Enable();
    // The default uniform is what every model group falls back to: it is never deleted.
    if (_uniform && _uniform->GetName() == "Corvanta")
        _buttonDelete->Enable(false);
}

void ToolUEPanel::SetPerformerModel(const wxString& modelName)
{
    _modelName = modelName;
    _attachedAccessories.clear();
    _preview.reset();
    _preview = std::make_unique<EditorPreview>(modelName);
    ModelGroup* group = GetModelGroup();
    _uniform = group && !group->GetLoadedUniforms().empty() ? group->GetLoadedUniforms().front().get() : nullptr;
    _currentRegion = group ? group->GetModelPart("ShirtFront") : nullptr;
    if (!group || !_preview->CreateInstance(DefaultEquipment(modelName)))
        return;
    SetUniform();
}

void ToolUEPanel::SetRegionColour(ModelPart* region, const wxColour& colour, bool overlayOff)
{
    if (!region)
        return;
    region->tint = colour;
    region->untinted = overlayOff;
}

void ToolUEPanel::prv_RecordColourChange(const wxColour& colour, bool overlayOff)
{
    GetUndoStack().AddUndo(std::make_unique<UAUniformColour>(
        this, _currentRegion, _currentRegion->tint, _currentRegion->untinted, colour, overlayOff));
}

void ToolUEPanel::OnCheckColorOverlay(wxCommandEvent&)
{
    if (!_currentRegion)
        return;
    const bool overlayOff = !_checkColorOverlay->GetValue();
    prv_RecordColourChange(_currentRegion->tint, overlayOff);
    _currentRegion->untinted = overlayOff;
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnColourPicker(wxColourPickerEvent& event)
{
    if (!_currentRegion)
        return;
    prv_RecordColourChange(event.GetColour(), false);
    SetRegionColour(_currentRegion, event.GetColour(), false);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnButtonCopyColor(wxCommandEvent&)
{
    if (_currentRegion)
        _copiedColour = _currentRegion->tint;
}

void ToolUEPanel::OnButtonPasteColor(wxCommandEvent&)
{
    if (!_currentRegion)
        return;
    prv_RecordColourChange(_copiedColour, false);
    SetRegionColour(_currentRegion, _copiedColour, false);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::prv_RecordAccessoryChange(const wxString& type, const wxString& name, ModelPart* accessory)
{
    ModelPart* previous = FindAttachedAccessory(type);
    GetUndoStack().AddUndo(std::make_unique<UAUniformAccessory>(
        this, type, previous ? previous->Name : wxString("None"), previous, name, accessory));
}

void ToolUEPanel::prv_OnAccessoryEvent(wxCommandEvent& event)
{
    for (const char* type : kAccessoryTypes)
        if (event.GetEventObject() == GetAccessoryChoice(type))
            OnAccessoryChoice(type, event);
}

void ToolUEPanel::OnAccessoryChoice(const wxString& type, wxCommandEvent&)
{
    wxChoice* choice = GetAccessoryChoice(type);
    ModelPart* accessory = choice ? PartOf(choice) : nullptr;
    prv_RecordAccessoryChange(type, accessory ? accessory->Name : wxString("None"), accessory);
    if (!accessory) {
        DetachAccessory(type);
    } else {
        AttachAccessory(accessory);
        if (_uniform && !_uniform->HasPartMaterial(accessory->Id)) {
            if (GL_Window* view = GL_Window::GetCurrent())
                view->SetCurrentContext();
            LoadDefaultMaterial(accessory);
        }
    }
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnChoiceEquip(wxCommandEvent&)
{
    ModelPart* equipment = PartOf(_choiceEquip);
    if (_preview)
        _preview->MakeCurrent();
    ModelControl& models = ModelControl::GetInstance();
    models.SetEquipment(equipment ? equipment->Name : wxString("None"));
    // The upper body takes the new equipment's pose at once.
    models.UpdateAnimation(0.1, 912);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolUEPanel::OnChoiceRegion(wxCommandEvent&)
{
    if (ModelPart* region = PartOf(_choiceRegion))
        _currentRegion = region;
    UpdateToolDisplay();
}

void ToolUEPanel::OnChoiceTexture(wxCommandEvent&)
{
    const wxString chosen = _choiceTexture->GetStringSelection();
    if (chosen.empty())
        return;
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    LoadRegionTexturesFromUniform(chosen);
}

void ToolUEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    if (!_currentRegion)
        return;
    if (_textureDir == crv::misc::GetUniformsDir(false))
        _textureDir = GetBasicsDir(_currentRegion->Name, true);
    const auto chosen = EquipmentEditorSession::ChooseFileToOpen(_("Choose an Image to Open"), _textureDir,
        _("Image Files") + " " + wxImage::GetImageExtWildcard() + _("|All Files (*.*)|*.*"));
    if (!chosen)
        return;
    const wxFileName file(*chosen);
    _textureDir = file.GetPath();
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    std::unique_ptr<UAUniformTextureLoad> action
        = MakeTextureLoadAction(file.GetPathWithSep(), file.GetFullName(), false);
    if (LoadTexture(file.GetPathWithSep(), file.GetFullName(), _currentRegion, false))
        GetUndoStack().AddUndo(std::move(action));
    prv_Redraw();
}
