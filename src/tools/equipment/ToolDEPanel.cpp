#include "tools/equipment/ToolDEPanel.h"

#include "equipment/DrumSet.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/PackageNameRules.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"
#include "model/ViewsPort.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/EditorProfileControls.h"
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
const char* const kQuestion
    = "Warning:\nChanges to this DrumSet have not been saved,\nwould you like to save the changes now?";

EquipmentEditorPanel::Kind DrumSetKind()
{
    EquipmentEditorPanel::Kind kind;
    kind.word = "DrumSet";
    kind.listLabel = "DrumSets:";
    kind.modelName = kModel;
    kind.templateFile = "bitmaps/Equipment/DefaultDrumSet.drum";
    kind.folder = crv::misc::GetDrumsDir(true);
    kind.extension = "drum";
    kind.question = kQuestion;
    kind.deleteQuestion = "If you continue this DrumSet will be permanently Deleted.\nDo you wish to continue?";
    kind.alreadyInSystem = _("That drumSet is already in the system.");
    kind.importFailed = _("Importing DrumSet Failed!");
    kind.importClash = _("A DrumSet with that name already exists, please change it.");
    kind.importDone = _("Importing DrumSet Successful!");
    kind.exportDone = _("Exporting DrumSet Successful!");
    kind.exportFailed = _("Exporting DrumSet Failed!");
    kind.chooseImport = _("Choose a DrumSet to Import");
    kind.importWildcard = _("DrumSet (*.drum)|*.drum|All Files (*.*)|*.*");
    kind.chooseExportFolder = _("Choose a Directory to Export this DrumSet");
    kind.saveFailed = _("The DrumSet could not be saved.");
    kind.deleteFailed = _("The DrumSet could not be deleted.");
    return kind;
}

} // namespace

ToolDEPanel::ToolDEPanel(wxWindow* mainFrame, ToolDrumEditor* tool)
    : ProfileEditorPanel(mainFrame, DrumSetKind())
    , _tool(tool)
    , _currentEquipment(EquipmentCatalogue::GetInstance().GetEquipmentTextureById(1801))
{
    BuildGeneralSection();
    wxBoxSizer* edit = GetSecondSection(_("Edit Drum"));
    edit->Add(new myStaticText(this, wxID_ANY, _("Current Instrument:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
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
    if (!SelectDefaultProfile())
        wxLogError("ToolDEPanel::ToolDEPanel Default DrumSet doesn't exist");
    PopulateDrumSetListBox();
    PopulateEquipmentChoice();
    LayoutSections();
    UpdateToolDisplay();

    BindGeneralSection();
    _instrument->Bind(wxEVT_CHOICE, &ToolDEPanel::OnChoiceInstrument, this);
    _loadTexture->Bind(wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);
}

ToolDEPanel::~ToolDEPanel()
{
    // The history points at the working drum set, which goes below.
    GetUndoStack().Clear();
    _preview.reset();
    _working->Unload();
    _instrument->Unbind(wxEVT_CHOICE, &ToolDEPanel::OnChoiceInstrument, this);
    _loadTexture->Unbind(wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);
}

void ToolDEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker freeze(this);
    if (_nameEntry->IsOpen())
        return;
    _nameEntry->ShowProfile(_working->GetName(), _working->GetCreator());
    UpdateEnabledControls();
    PopulateDrumSetListBox();
    Refresh(false);
    Update();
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
    if (_working)
        GetUndoStack().AddUndo(new UADrumSetChange(_working.get()));
}

void ToolDEPanel::DrawPreview(int renderMode)
{
    _preview->DrawSurroundings(renderMode);
    _preview->DrawModel();
    _preview->AdvanceAnimation();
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
    SetDrumSetToModel(*_working);
    for (int i = 0; i < 2; ++i) {
        _preview->AdvanceAnimation();
        RefreshViews();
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
    RefreshViews();
    wxBusyCursor busy;
    if (!_currentEquipment)
        wxLogWarning("ToolDEPanel::OnButtonLoadTexture - _currentEquipment doesn't exist!");
    else if (_working->LoadTexture(*file, _currentEquipment->id))
        SetDrumSetToModel(*_working);
    UpdateToolDisplay();
    RefreshViews();
}
