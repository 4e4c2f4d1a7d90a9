#include "tools/equipment/ToolFEPanel.h"

#include "equipment/Flag.h"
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
const char* const kShapesFolder = "bitmaps/Equipment/FlagShapes";

EquipmentEditorPanel::Kind FlagKind()
{
    EquipmentEditorPanel::Kind kind;
    kind.word = "Flag";
    kind.listLabel = "Flags:";
    kind.modelName = kModel;
    kind.templateFile = "bitmaps/Equipment/DefaultFlag.flag";
    kind.folder = crv::misc::GetFlagsDir(true);
    kind.extension = "flag";
    kind.question = _("Warning:") + "\n" + _("Changes to this Flag have not been saved,") + "\n"
        + _("would you like to save the changes now?");
    kind.deleteQuestion
        = wxString(_("If you continue this Flag will be permanently Deleted.")) + "\n" + _("Do you wish to continue?");
    kind.alreadyInSystem = _("That flag is already in the system.");
    kind.importFailed = _("Importing Flag Failed!");
    kind.importClash = _("A Flag with that name already exists, please change it.");
    kind.importDone = _("Importing Flag Successful!");
    kind.exportDone = _("Exporting Flag Successful!");
    kind.exportFailed = _("Exporting Flag Failed!");
    kind.chooseImport = _("Choose a Flag to Import");
    kind.importWildcard = _("Flag (*.flag)|*.flag|All Files (*.*)|*.*");
    kind.chooseExportFolder = _("Choose a Directory to Export this Flag");
    kind.saveFailed = _("The Flag could not be saved.");
    kind.deleteFailed = _("The Flag could not be deleted.");
    return kind;
}

} // namespace

ToolFEPanel::ToolFEPanel(wxWindow* mainFrame, ToolFlagEditor* tool)
    : ProfileEditorPanel(mainFrame, FlagKind())
    , _tool(tool)
{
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

    BuildGeneralSection();
    wxBoxSizer* edit = GetSecondSection(_("Edit Flag"));
    wxBoxSizer* pole = GetThirdSection(_("Edit Pole"));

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
    if (!SelectDefaultProfile())
        wxLogError("ToolFEPanel::CreateToolPanel: Could not load default flag profile.");
    UpdateToolDisplay();

    BindGeneralSection();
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
    _working->Unload();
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
    _nameEntry->ShowProfile(_working->GetName(), _working->GetCreator());
    float x = 1.0f, y = 1.0f;
    _working->GetScale(x, y);
    _horizontalSlider->SetValue(ScaleToControl(x));
    _horizontalBox->SetValue(ScaleToControl(x));
    _verticalSlider->SetValue(ScaleToControl(y));
    _verticalBox->SetValue(ScaleToControl(y));
    _overlayColour->SetColour(_working->GetOverlayColour());
    _overlay->SetValue(_working->GetColourOverlay());
    _opacity->SetValue(_working->GetOpacity());
    _poleColour->SetColour(_working->GetPoleColour());
    UpdateEnabledControls();
    PopulateFlagListBox();
    Refresh(false);
    Update();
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

void ToolFEPanel::PopulateFlagShapeChoice()
{
    _shape->Clear();
    for (wxString& file : _flagShapes)
        _shape->Append(wxGetTranslation(wxFileName(file).GetName()), &file);
    _shape->SetStringSelection(wxGetTranslation("SlightCurve"));
}

// The bursts of the old flag's controls end with it.
void ToolFEPanel::WorkingTaken()
{
    for (EditorBurstGate* gate :
        { &_horizontalSliderBurst, &_horizontalBoxBurst, &_verticalSliderBurst, &_verticalBoxBurst, &_opacityBurst })
        gate->Reset();
    SetFlagToModel(*_working);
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
    if (_working)
        GetUndoStack().AddUndo(new UAFlagChange(_working.get()));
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
        const FlagMaterialColours::Choice choice { _working->GetColourOverlay(), _working->GetOverlayColour(),
            _working->GetOpacity(), _working->GetPoleColour() };
        FlagMaterialColours colours(_working->GetFlagMaterial().get(), _working->GetPoleMaterial().get(), choice);
        _preview->DrawModel();
    }
    _preview->AdvanceAnimation();
}

void ToolFEPanel::OnChoiceFlagShape(wxCommandEvent&)
{
    const int index = _shape->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    RecordFlagChange();
    wxBusyCursor busy;
    MakeViewContextCurrent();
    _working->LoadShape(*static_cast<wxString*>(_shape->GetClientData(static_cast<unsigned>(index))));
    RefreshViews();
}

void ToolFEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    const auto file = EquipmentEditorSession::ChooseFileToOpen(_("Choose an Image to Open"),
        crv::misc::GetFlagsDir(true), wxString(_("Image Files")) + wxImage::GetImageExtWildcard());
    if (!file)
        return;
    RecordFlagChange();
    MakeViewContextCurrent();
    RefreshViews();
    wxBusyCursor busy;
    _working->LoadTexture(*file);
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFEPanel::OnButtonRemoveTexture(wxCommandEvent&)
{
    RecordFlagChange();
    MakeViewContextCurrent();
    _working->ClearTexture();
    RefreshViews();
}

void ToolFEPanel::OnSliderHorizontalScale(wxCommandEvent&)
{
    prv_RecordBurst(_horizontalSliderBurst);
    const int v = _horizontalSlider->GetValue();
    _horizontalBox->SetValue(v);
    MakeViewContextCurrent();
    _working->SetScaleX(static_cast<float>(v / 100.0));
    SetFlagToModel(*_working);
    RefreshViews();
    _horizontalSliderBurst.Finish();
}

void ToolFEPanel::OnSpinHorizontalScale(wxSpinEvent&)
{
    prv_RecordBurst(_horizontalBoxBurst);
    const int v = _horizontalBox->GetValue();
    _horizontalSlider->SetValue(v);
    MakeViewContextCurrent();
    _working->SetScaleX(static_cast<float>(v / 100.0));
    RefreshViews();
    _horizontalBoxBurst.Finish();
}

void ToolFEPanel::OnSliderVerticalScale(wxCommandEvent&)
{
    prv_RecordBurst(_verticalSliderBurst);
    const int v = _verticalSlider->GetValue();
    _verticalBox->SetValue(v);
    MakeViewContextCurrent();
    _working->SetScaleY(static_cast<float>(v / 100.0));
    RefreshViews();
    _verticalSliderBurst.Finish();
}

void ToolFEPanel::OnSpinVerticalScale(wxSpinEvent&)
{
    prv_RecordBurst(_verticalBoxBurst);
    const int v = _verticalBox->GetValue();
    _verticalSlider->SetValue(v);
    MakeViewContextCurrent();
    _working->SetScaleY(static_cast<float>(v / 100.0));
    RefreshViews();
    _verticalBoxBurst.Finish();
}

void ToolFEPanel::OnSliderOpacity(wxCommandEvent&)
{
    prv_RecordBurst(_opacityBurst);
    _working->SetOpacity(static_cast<unsigned char>(std::clamp(_opacity->GetValue(), 0, 255)));
    RefreshViews();
    _opacityBurst.Finish();
}

void ToolFEPanel::OnCheckColorOverlay(wxCommandEvent&)
{
    RecordFlagChange();
    _working->SetColourOverlay(_overlay->GetValue());
    RefreshViews();
}

void ToolFEPanel::OnColourOverlay(wxColourPickerEvent& event)
{
    const wxColour colour = event.GetColour();
    RecordFlagChange();
    _working->SetOverlayColour(colour);
    _working->SetColourOverlay(true);
    UpdateToolDisplay();
    RefreshViews();
}

void ToolFEPanel::OnColourPole(wxColourPickerEvent& event)
{
    const wxColour colour = event.GetColour();
    RecordFlagChange();
    _working->SetPoleColour(colour);
    UpdateToolDisplay();
    RefreshViews();
}
