#include "tools/view/ToolCEPanel.h"

#include "field/CanvasGridNumbering.h"
#include "field/CanvasGridNumberingSide.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/MessagesPort.h"
#include "model/ViewsPort.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/view/CanvasEditRules.h"
#include "undo/UAChangeColour.h"
#include "undo/UAChangeFieldType.h"
#include "undo/UAChangeGridDistance.h"
#include "undo/UAChangeMinorGrid.h"
#include "undo/UAResetColour.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/wupdlock.h>

#include <memory>

namespace {

const char* const kCaption = "Corvanta";

// The alignment type an item of an alignment choice selects.
class GridAlignData : public wxClientData {
public:
    explicit GridAlignData(int type)
        : m_type(type)
    {
    }
    int GetType() const { return m_type; }

private:
    int m_type;
};

struct PresetRow {
    const char* caption;
    int fieldType;
};
// The preset list's items in order.
const PresetRow kPresets[] = {
    { "College Football", FIELD_COLLEGE },
    { "High School Football", FIELD_HIGH_SCHOOL },
    { "Perfect College", FIELD_PERFECT_COLLEGE },
    { "Perfect HS", FIELD_PERFECT_HIGH_SCHOOL },
    { "Pro Football", FIELD_NFL },
};

struct AlignRow {
    const char* caption;
    int type;
};
const AlignRow kWidthAlign[] = { { "Left", 0 }, { "Center", 1 }, { "Right", 2 }, { "Custom", 3 } };
const AlignRow kDepthAlignCustom[] = { { "Front", 0 }, { "Center", 2 }, { "Back", 4 }, { "Custom", 5 } };
const AlignRow kDepthAlignField[]
    = { { "Front", 0 }, { "Front Hash", 1 }, { "Center", 2 }, { "Back Hash", 3 }, { "Back", 4 }, { "Custom", 5 } };

template <size_t N> void FillAlign(wxChoice* choice, const AlignRow (&rows)[N])
{
    choice->Clear();
    for (const AlignRow& row : rows)
        choice->Append(wxGetTranslation(row.caption), new GridAlignData(row.type));
}

// The caption of an alignment type; any type the table lacks is the custom one.
template <size_t N> wxString AlignCaption(const AlignRow (&rows)[N], int type)
{
    for (const AlignRow& row : rows)
        if (row.type == type)
            return wxGetTranslation(row.caption);
    return _("Custom");
}

Gui& Canvas()
{
    return *Gui::GetInstance();
}

void Warn(const wxString& text)
{
    crv::ports::Messages().ShowWarning(text, kCaption);
}

} // namespace

wxBEGIN_EVENT_TABLE(ToolCEPanel, ToolPanelEditor)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_FEET, ToolCEPanel::OnSpinDepthFeet)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_INCHES, ToolCEPanel::OnSpinDepthInches)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_FEET, ToolCEPanel::OnSpinWidthFeet)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_INCHES, ToolCEPanel::OnSpinWidthInches)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_MAJOR_FEET, ToolCEPanel::OnSpinDepthMajorFeet)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_MAJOR_INCHES, ToolCEPanel::OnSpinDepthMajorInches)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_DIVISIONS, ToolCEPanel::OnSpinDepthDivisions)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_MAJOR_FEET, ToolCEPanel::OnSpinWidthMajorFeet)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_MAJOR_INCHES, ToolCEPanel::OnSpinWidthMajorInches)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_DIVISIONS, ToolCEPanel::OnSpinWidthDivisions)
    EVT_SPINCTRL(ToolCEPanel::ID_DEPTH_MINOR, ToolCEPanel::OnSpinDepthMinor)
    EVT_SPINCTRL(ToolCEPanel::ID_WIDTH_MINOR, ToolCEPanel::OnSpinWidthMinor)
    EVT_SPINCTRL(ToolCEPanel::ID_ALIGN_DEPTH_FEET, ToolCEPanel::OnSpinAlignDepth)
    EVT_SPINCTRL(ToolCEPanel::ID_ALIGN_DEPTH_INCHES, ToolCEPanel::OnSpinAlignDepth)
    EVT_SPINCTRL(ToolCEPanel::ID_ALIGN_WIDTH_FEET, ToolCEPanel::OnSpinAlignWidth)
    EVT_SPINCTRL(ToolCEPanel::ID_ALIGN_WIDTH_INCHES, ToolCEPanel::OnSpinAlignWidth)
    EVT_SPINCTRL(ToolCEPanel::ID_STARTING_VALUE, ToolCEPanel::OnSpinStartingValue)
    EVT_SPINCTRL(ToolCEPanel::ID_INCREMENT, ToolCEPanel::OnSpinIncrement)
wxEND_EVENT_TABLE()

ToolCEPanel::ToolCEPanel(wxWindow* mainFrame)
    : ToolPanelEditor(mainFrame)
{
    m_numbering = &Canvas().GetGridNumbering();
    m_sideIndex = 1;

    const int all = wxALL;
    auto label = [this](wxSizer* to, const char* text) {
        to->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(text)), 0, wxALL, 5);
    };
    auto centred = [](wxSizer* to, wxWindow* control) { to->Add(control, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5); };
    auto spin = [this](int id, int lo, int hi, int initial, int width = 60) {
        return new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, 20), 0x4000, lo, hi, initial);
    };
    auto feetInches = [&](wxSizer* to, int feetId, int inchesId, int lo, int hi, int initial) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(spin(feetId, lo, hi, initial), 0, all, 5);
        row->Add(spin(inchesId, 0, 11, 0), 0, all, 5);
        to->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
    };
    auto choice = [this](wxSizer* to) {
        auto* c = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
        to->Add(c, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        return c;
    };
    auto picker = [this, &label](wxSizer* to, const char* text) {
        label(to, text);
        auto* p = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);
        to->Add(p, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        return p;
    };
    auto separator = [this](wxSizer* to) { to->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5); };

    wxBoxSizer* presets = GetFirstSection(_("Presets"));
    label(presets, "Choose Preset:");
    m_preset = choice(presets);
    for (const PresetRow& row : kPresets)
        m_preset->Append(wxGetTranslation(row.caption));
    m_preset->SetSelection(0);
    m_loadCanvas = new myPropertiesButton(this, wxID_ANY, _("Load Custom Canvas"));
    m_saveCanvas = new myPropertiesButton(this, wxID_ANY, _("Save Custom Canvas"));
    centred(presets, m_loadCanvas);
    centred(presets, m_saveCanvas);
    label(presets, "Image Map:");
    m_useImageMap = new mySkinCheckBox(this, wxID_ANY, _("Use Image Map"));
    presets->Add(m_useImageMap, 0, all, 5);
    auto* imageButtons = new wxBoxSizer(wxHORIZONTAL);
    m_clearImage = new myPropertiesButtonHalf(this, wxID_ANY, _("Clear"));
    m_loadImage = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    imageButtons->Add(m_clearImage, 0, all, 5);
    imageButtons->Add(m_loadImage, 0, all, 5);
    presets->Add(imageButtons, 0, wxALIGN_CENTER_HORIZONTAL);
    m_floorImage = new myStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kPanelWidth - 20, -1));
    presets->Add(m_floorImage, 0, all, 5);

    wxBoxSizer* size = GetSecondSection(_("Size and Color"));
    label(size, "Canvas Width (ft/in):");
    feetInches(size, ID_WIDTH_FEET, ID_WIDTH_INCHES, 0, 1000, 360);
    label(size, "Canvas Depth (ft/in):");
    feetInches(size, ID_DEPTH_FEET, ID_DEPTH_INCHES, 0, 1000, 160);
    size->Add(new myStaticText(this, wxID_ANY, _("2D/3D Mode"), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE), 0,
        wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_resetColours = new myPropertiesButton(this, wxID_ANY, _("Reset Colors"));
    centred(size, m_resetColours);
    m_canvasColour = picker(size, "Canvas Color:");
    m_yardlineColour = picker(size, "Yardline Color:");
    m_hashColour = picker(size, "Hash Color:");
    m_majorColour = picker(size, "Major Grid Color:");
    m_minorColour = picker(size, "Minor Grid Color:");

    wxBoxSizer* grid = GetThirdSection(_("Grid"));
    label(grid, "Align Grid Width (ft/in):");
    m_alignWidth = choice(grid);
    FillAlignWidthChoice();
    feetInches(grid, ID_ALIGN_WIDTH_FEET, ID_ALIGN_WIDTH_INCHES, -100, 1000, 0);
    label(grid, "Align Grid Depth (ft/in):");
    m_alignDepth = choice(grid);
    FillAlignDepthChoice();
    feetInches(grid, ID_ALIGN_DEPTH_FEET, ID_ALIGN_DEPTH_INCHES, -100, 1000, 0);
    auto divisions = [&](const char* heading, mySkinRadioButton*& byMeasurement, mySkinRadioButton*& byCount,
                         int feetId, int inchesId, int countId, const char* minorLabel, int minorId) {
        separator(grid);
        label(grid, heading);
        byMeasurement = new mySkinRadioButton(
            this, wxID_ANY, _("By Measurement (ft/in)"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        grid->Add(byMeasurement, 0, all, 5);
        feetInches(grid, feetId, inchesId, 1, 1000, 15);
        byCount = new mySkinRadioButton(this, wxID_ANY, _("By # of Divisions"));
        grid->Add(byCount, 0, all, 5);
        mySpinCtrl* count = spin(countId, 1, 100, 1, 66);
        grid->Add(count, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        label(grid, minorLabel);
        grid->Add(spin(minorId, 1, 100, 1, 66), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        byMeasurement->SetValue(true);
        byCount->SetValue(false);
        count->Enable(false);
    };
    divisions("Major Width Divisions:", m_widthByMeasurement, m_widthByDivisions, ID_WIDTH_MAJOR_FEET,
        ID_WIDTH_MAJOR_INCHES, ID_WIDTH_DIVISIONS, "Minor Width Divisions:", ID_WIDTH_MINOR);
    divisions("Major Depth Divisions:", m_depthByMeasurement, m_depthByDivisions, ID_DEPTH_MAJOR_FEET,
        ID_DEPTH_MAJOR_INCHES, ID_DEPTH_DIVISIONS, "Minor Depth Divisions:", ID_DEPTH_MINOR);

    m_numberingSection = GetFourthSection(_("Numbering"));
    wxBoxSizer* numbering = m_numberingSection;
    label(numbering, "Show Options For:");
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    m_front = new mySkinRadioButton(this, wxID_ANY, _("Front"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_side = new mySkinRadioButton(this, wxID_ANY, _("Side"));
    sides->Add(m_front, 0, all, 5);
    sides->Add(m_side, 0, all, 5);
    numbering->Add(sides, 0, wxALIGN_CENTER_HORIZONTAL);
    separator(numbering);
    label(numbering, "Type:");
    m_numberingType = choice(numbering);
    m_numberingType->Append(_("Letters"));
    m_numberingType->Append(_("Numbers"));
    m_numberingType->SetSelection(0);
    label(numbering, "Centered:");
    m_centred = new mySkinCheckBox(this, wxID_ANY, _("Centered"));
    numbering->Add(m_centred, 0, all, 5);
    m_numberGroup = new wxBoxSizer(wxVERTICAL);
    label(m_numberGroup, "Starting Value:");
    m_numberGroup->Add(spin(ID_STARTING_VALUE, 0, 100, 0, 66), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(m_numberGroup, "Increment:");
    m_numberGroup->Add(spin(ID_INCREMENT, 1, 100, 1, 66), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    label(m_numberGroup, "Asc or Desc:");
    auto* order = new wxBoxSizer(wxHORIZONTAL);
    m_ascending = new mySkinRadioButton(this, wxID_ANY, _("Ascending"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_descending = new mySkinRadioButton(this, wxID_ANY, _("Decesnding"));
    order->Add(m_ascending, 0, all, 5);
    order->Add(m_descending, 0, all, 5);
    m_numberGroup->Add(order, 0, wxALIGN_CENTER_HORIZONTAL);
    numbering->Add(m_numberGroup, 0, wxEXPAND);
    m_front->SetValue(true);
    m_side->SetValue(false);
    m_ascending->SetValue(true);
    m_descending->SetValue(false);

    LayoutSections();
    Layout();
    UpdateToolDisplay();

    m_preset->Bind(wxEVT_CHOICE, &ToolCEPanel::OnChoicePreset, this);
    m_loadCanvas->Bind(wxEVT_BUTTON, &ToolCEPanel::OnButtonLoadCanvas, this);
    m_saveCanvas->Bind(wxEVT_BUTTON, &ToolCEPanel::OnButtonSaveCanvas, this);
    m_useImageMap->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCEPanel::OnCheckUseImageMap), nullptr, this);
    m_clearImage->Bind(wxEVT_BUTTON, &ToolCEPanel::OnButtonClearImage, this);
    m_loadImage->Bind(wxEVT_BUTTON, &ToolCEPanel::OnButtonLoadImage, this);
    m_resetColours->Bind(wxEVT_BUTTON, &ToolCEPanel::OnButtonResetColours, this);
    m_canvasColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColourCanvas, this);
    m_yardlineColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColourYardline, this);
    m_hashColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColourHash, this);
    m_majorColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColourMajorGrid, this);
    m_minorColour->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolCEPanel::OnColourMinorGrid, this);
    m_alignWidth->Bind(wxEVT_CHOICE, &ToolCEPanel::OnChoiceAlignWidth, this);
    m_alignDepth->Bind(wxEVT_CHOICE, &ToolCEPanel::OnChoiceAlignDepth, this);
    const auto radio = [this](mySkinRadioButton* button, wxObjectEventFunction handler) {
        button->Connect(wxEVT_RADIOBUTTON, handler, nullptr, this);
    };
    radio(m_widthByMeasurement, wxCommandEventHandler(ToolCEPanel::OnRadioWidthByMeasurement));
    radio(m_widthByDivisions, wxCommandEventHandler(ToolCEPanel::OnRadioWidthByDivisions));
    radio(m_depthByMeasurement, wxCommandEventHandler(ToolCEPanel::OnRadioDepthByMeasurement));
    radio(m_depthByDivisions, wxCommandEventHandler(ToolCEPanel::OnRadioDepthByDivisions));
    radio(m_front, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingSide));
    radio(m_side, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingSide));
    radio(m_ascending, wxCommandEventHandler(ToolCEPanel::OnRadioAscDesc));
    radio(m_descending, wxCommandEventHandler(ToolCEPanel::OnRadioAscDesc));
    m_numberingType->Bind(wxEVT_CHOICE, &ToolCEPanel::OnChoiceNumberingType, this);
    m_centred->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(ToolCEPanel::OnCheckCentered), nullptr, this);
    // Bound after the base panel's own close handling, so it runs first and may veto.
    Bind(wxEVT_CLOSE_WINDOW, &ToolCEPanel::OnClose, this);
}

ToolCEPanel::~ToolCEPanel() = default;

mySpinCtrl* ToolCEPanel::GetSpin(int id) const
{
    for (wxWindow* child : GetChildren())
        if (child->GetId() == id)
            if (auto* spin = dynamic_cast<mySpinCtrl*>(child))
                return spin;
    return nullptr;
}

wxColourPickerCtrl* ToolCEPanel::GetColourPicker(int colourId) const
{
    switch (colourId) {
    case COLOUR_GROUND:
        return m_canvasColour;
    case COLOUR_LINES:
        return m_yardlineColour;
    case COLOUR_HASHES:
        return m_hashColour;
    case COLOUR_MAJOR_GRID:
        return m_majorColour;
    case COLOUR_MINOR_GRID:
        return m_minorColour;
    default:
        return nullptr;
    }
}

mySkinRadioButton* ToolCEPanel::GetRadio(const char* caption, int axis) const
{
    const wxString text(caption);
    if (text == "By Measurement (ft/in)")
        return axis == AXIS_DEPTH ? m_depthByMeasurement : m_widthByMeasurement;
    if (text == "By # of Divisions")
        return axis == AXIS_DEPTH ? m_depthByDivisions : m_widthByDivisions;
    if (text == "Front")
        return m_front;
    if (text == "Side")
        return m_side;
    if (text == "Ascending")
        return m_ascending;
    if (text == "Decesnding")
        return m_descending;
    return nullptr;
}

bool ToolCEPanel::IsNumberGroupShown() const
{
    return m_numberingSection->IsShown(m_numberGroup);
}

wxWindow* ToolCEPanel::prv_Frame() const
{
    return GetDrillFrame();
}

void ToolCEPanel::prv_Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

CanvasGridNumberingSide& ToolCEPanel::prv_Side()
{
    return m_sideIndex == 0 ? m_numbering->GetWidthSide() : m_numbering->GetDepthSide();
}

// Refresh.

void ToolCEPanel::prv_SetFeetInches(int feetId, int inchesId, float feet)
{
    const crv::canvas::FeetInches split = crv::canvas::SplitFeetInches(feet);
    GetSpin(feetId)->SetValue(split.feet);
    GetSpin(inchesId)->SetValue(split.inches);
}

float ToolCEPanel::prv_ReadFeetInches(int feetId, int inchesId) const
{
    return crv::canvas::FeetInchesToFeet(GetSpin(feetId)->GetValue(), GetSpin(inchesId)->GetValue());
}

void ToolCEPanel::prv_UpdatePresetChoice()
{
    const int type = Canvas().GetFieldType();
    int selection = wxNOT_FOUND;
    for (size_t i = 0; i < std::size(kPresets); ++i)
        if (kPresets[i].fieldType == type)
            selection = static_cast<int>(i);
    m_preset->SetSelection(selection);
}

void ToolCEPanel::prv_UpdateAlignWidth(float width)
{
    const int found = m_alignWidth->FindString(AlignCaption(kWidthAlign, Canvas().GetGridAlignWidthType()));
    if (found != wxNOT_FOUND)
        m_alignWidth->SetSelection(found);
    prv_SetFeetInches(ID_ALIGN_WIDTH_FEET, ID_ALIGN_WIDTH_INCHES, Canvas().GetGridAlignWidthOffset() + width / 2.0f);
}

void ToolCEPanel::prv_UpdateAlignDepth(float depth)
{
    // By text: a hash alignment on a custom canvas finds no item and keeps the selection as it was.
    const int found = m_alignDepth->FindString(AlignCaption(kDepthAlignField, Canvas().GetGridAlignDepthType()));
    if (found != wxNOT_FOUND)
        m_alignDepth->SetSelection(found);
    prv_SetFeetInches(ID_ALIGN_DEPTH_FEET, ID_ALIGN_DEPTH_INCHES, Canvas().GetGridAlignDepthOffset() + depth / 2.0f);
}

void ToolCEPanel::prv_ShowNumberOptions(bool show)
{
    if (m_numberingSection->IsShown(m_numberGroup) == show)
        return;
    m_numberingSection->Show(m_numberGroup, show, true);
    const int offset = GetScrollOffset();
    Layout();
    ScrollContent(offset);
}

void ToolCEPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    Gui& canvas = Canvas();
    prv_UpdatePresetChoice();
    const float width = canvas.GetCanvasWidthInFeet();
    const float depth = canvas.GetCanvasDepthInFeet();
    prv_SetFeetInches(ID_WIDTH_FEET, ID_WIDTH_INCHES, width);
    prv_SetFeetInches(ID_DEPTH_FEET, ID_DEPTH_INCHES, depth);
    prv_UpdateAlignWidth(width);
    prv_UpdateAlignDepth(depth);

    float majorWidth = 0.0f;
    float majorDepth = 0.0f;
    canvas.GetGridDistancesBetweenMajorLines(majorWidth, majorDepth);
    prv_SetFeetInches(ID_WIDTH_MAJOR_FEET, ID_WIDTH_MAJOR_INCHES, majorWidth);
    GetSpin(ID_WIDTH_DIVISIONS)->SetValue(crv::canvas::DivisionCount(width, majorWidth));
    prv_SetFeetInches(ID_DEPTH_MAJOR_FEET, ID_DEPTH_MAJOR_INCHES, majorDepth);
    GetSpin(ID_DEPTH_DIVISIONS)->SetValue(crv::canvas::DivisionCount(depth, majorDepth));
    GetSpin(ID_WIDTH_MINOR)->SetValue(canvas.GetWidthMinorDivisions());
    GetSpin(ID_DEPTH_MINOR)->SetValue(canvas.GetDepthMinorDivisions());

    m_useImageMap->SetValue(canvas.GetUseFloorImage());
    m_floorImage->SetLabel(
        canvas.GetFloorImagePath().empty() ? wxString() : wxFileName(canvas.GetFloorImagePath()).GetFullName());

    m_majorColour->SetColour(canvas.GetColour(COLOUR_MAJOR_GRID));
    m_minorColour->SetColour(canvas.GetColour(COLOUR_MINOR_GRID));
    m_canvasColour->SetColour(canvas.GetColour(COLOUR_GROUND));
    m_yardlineColour->SetColour(canvas.GetColour(COLOUR_LINES));
    m_hashColour->SetColour(canvas.GetColour(COLOUR_HASHES));

    EnableSection(3, canvas.GetFieldType() == FIELD_CUSTOM);
    const CanvasGridNumberingSide& side = prv_Side();
    m_numberingType->SetSelection(side.GetType() == 0 ? 0 : 1);
    m_centred->SetValue(side.IsCentred());
    prv_ShowNumberOptions(side.GetType() != 0);
    if (side.GetType() != 0) {
        GetSpin(ID_STARTING_VALUE)->SetValue(side.GetStartingValue());
        GetSpin(ID_INCREMENT)->SetValue(side.GetIncrement());
        m_ascending->SetValue(side.IsAscending());
        m_descending->SetValue(!side.IsAscending());
    }
    Refresh();
    crv::ports::Views().RemovePanelGroup();
}

void ToolCEPanel::FillAlignWidthChoice()
{
    FillAlign(m_alignWidth, kWidthAlign);
}

void ToolCEPanel::FillAlignDepthChoice()
{
    if (Canvas().GetFieldType() == FIELD_CUSTOM)
        FillAlign(m_alignDepth, kDepthAlignCustom);
    else
        FillAlign(m_alignDepth, kDepthAlignField);
}

// Undo on the panel's own stack.

bool ToolCEPanel::Undo()
{
    if (DrillFrame* frame = GetDrillFrame())
        if (frame->GetPanelMain() && frame->GetPanelMain()->GetGLWindow())
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
    return ToolPanelEditor::Undo();
}

bool ToolCEPanel::Redo()
{
    if (DrillFrame* frame = GetDrillFrame())
        if (frame->GetPanelMain() && frame->GetPanelMain()->GetGLWindow())
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
    return ToolPanelEditor::Redo();
}

bool ToolCEPanel::prv_Accept(float width, float depth, const float major[2], const int minor[2])
{
    const wxString problem = crv::canvas::CheckCanvasValues(width, depth, major, minor);
    if (problem.empty())
        return true;
    wxLogMessage("ToolCEPanel: canvas values refused: %s", problem);
    Warn(problem);
    UpdateToolDisplay();
    return false;
}

// Presets, size and colours.

void ToolCEPanel::OnChoicePreset(wxCommandEvent&)
{
    const int chosen = m_preset->GetSelection();
    if (chosen < 0 || chosen >= static_cast<int>(std::size(kPresets)))
        return;
    Gui& canvas = Canvas();
    if (canvas.GetFieldType() == FIELD_CUSTOM && !AskToSaveChanges()) {
        UpdateToolDisplay();
        return;
    }
    // Built before the preset drops the floor image, so that undoing it brings the image back.
    auto action = std::make_unique<UAChangeFieldType>(&canvas);
    canvas.ClearFloorTexture();
    canvas.SetUseFloorImage(false);
    canvas.SetFieldType(kPresets[chosen].fieldType, true);
    FillAlignDepthChoice();
    UpdateToolDisplay();
    prv_Redraw();
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::UpdateFieldDimensions(int axis, float feet)
{
    Gui& canvas = Canvas();
    float width = canvas.GetCanvasWidthInFeet();
    float depth = canvas.GetCanvasDepthInFeet();
    if (axis == AXIS_WIDTH)
        width = feet;
    else if (axis == AXIS_DEPTH)
        depth = feet;
    else {
        GetDebugBuffer() << "ToolCEPanel::UpdateFieldDimensions DEFAULTED\n";
        return;
    }
    float major[2];
    canvas.GetGridDistancesBetweenMajorLines(major[0], major[1]);
    const int minor[2] = { canvas.GetWidthMinorDivisions(), canvas.GetDepthMinorDivisions() };
    if (!prv_Accept(width, depth, major, minor))
        return;
    auto action = std::make_unique<UAChangeFieldType>(&canvas);
    canvas.SetFieldType(FIELD_CUSTOM, true);
    FillAlignWidthChoice();
    FillAlignDepthChoice();
    canvas.SetFieldSize(axis == AXIS_WIDTH ? feet : -1.0f, axis == AXIS_DEPTH ? feet : -1.0f);
    prv_Redraw();
    UpdateToolDisplay();
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::OnSpinWidthFeet(wxSpinEvent&)
{
    UpdateFieldDimensions(AXIS_WIDTH, prv_ReadFeetInches(ID_WIDTH_FEET, ID_WIDTH_INCHES));
}

void ToolCEPanel::OnSpinWidthInches(wxSpinEvent&)
{
    UpdateFieldDimensions(AXIS_WIDTH, prv_ReadFeetInches(ID_WIDTH_FEET, ID_WIDTH_INCHES));
}

void ToolCEPanel::OnSpinDepthFeet(wxSpinEvent&)
{
    UpdateFieldDimensions(AXIS_DEPTH, prv_ReadFeetInches(ID_DEPTH_FEET, ID_DEPTH_INCHES));
}

void ToolCEPanel::OnSpinDepthInches(wxSpinEvent&)
{
    UpdateFieldDimensions(AXIS_DEPTH, prv_ReadFeetInches(ID_DEPTH_FEET, ID_DEPTH_INCHES));
}

void ToolCEPanel::OnButtonResetColours(wxCommandEvent&)
{
    auto action = std::make_unique<UAResetColour>(&Canvas());
    Canvas().ResetColours();
    UpdateToolDisplay();
    prv_Redraw();
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::prv_OnColour(int colourId, const wxColour& colour)
{
    auto action = std::make_unique<UAChangeColour>(colourId, &Canvas());
    Canvas().SetColour(colourId, colour);
    GetUndoStack().AddUndo(std::move(action));
    prv_Redraw();
}

void ToolCEPanel::OnColourCanvas(wxColourPickerEvent& event)
{
    prv_OnColour(COLOUR_GROUND, event.GetColour());
}

void ToolCEPanel::OnColourYardline(wxColourPickerEvent& event)
{
    prv_OnColour(COLOUR_LINES, event.GetColour());
}

void ToolCEPanel::OnColourHash(wxColourPickerEvent& event)
{
    prv_OnColour(COLOUR_HASHES, event.GetColour());
}

void ToolCEPanel::OnColourMajorGrid(wxColourPickerEvent& event)
{
    prv_OnColour(COLOUR_MAJOR_GRID, event.GetColour());
}

void ToolCEPanel::OnColourMinorGrid(wxColourPickerEvent& event)
{
    prv_OnColour(COLOUR_MINOR_GRID, event.GetColour());
}

// Grid alignment and distances.

void ToolCEPanel::OnChoiceAlignWidth(wxCommandEvent&)
{
    const int at = m_alignWidth->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    Canvas().SetGridAlignWidthType(static_cast<GridAlignData*>(m_alignWidth->GetClientObject(at))->GetType(), true);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnChoiceAlignDepth(wxCommandEvent&)
{
    const int at = m_alignDepth->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    Canvas().SetGridAlignDepthType(static_cast<GridAlignData*>(m_alignDepth->GetClientObject(at))->GetType(), true);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnSpinAlignWidth(wxSpinEvent&)
{
    const float fromEdge = prv_ReadFeetInches(ID_ALIGN_WIDTH_FEET, ID_ALIGN_WIDTH_INCHES);
    Canvas().SetGridAlignWidthOffset(fromEdge - Canvas().GetCanvasWidthInFeet() / 2.0f, true);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnSpinAlignDepth(wxSpinEvent&)
{
    const float fromEdge = prv_ReadFeetInches(ID_ALIGN_DEPTH_FEET, ID_ALIGN_DEPTH_INCHES);
    Canvas().SetGridAlignDepthOffset(fromEdge - Canvas().GetCanvasDepthInFeet() / 2.0f, true);
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::prv_SetMeasurementMode(int axis, bool byMeasurement)
{
    const bool width = axis == AXIS_WIDTH;
    (width ? m_widthByMeasurement : m_depthByMeasurement)->SetValue(byMeasurement);
    (width ? m_widthByDivisions : m_depthByDivisions)->SetValue(!byMeasurement);
    GetSpin(width ? ID_WIDTH_MAJOR_FEET : ID_DEPTH_MAJOR_FEET)->Enable(byMeasurement);
    GetSpin(width ? ID_WIDTH_MAJOR_INCHES : ID_DEPTH_MAJOR_INCHES)->Enable(byMeasurement);
    GetSpin(width ? ID_WIDTH_DIVISIONS : ID_DEPTH_DIVISIONS)->Enable(!byMeasurement);
    Refresh();
}

void ToolCEPanel::OnRadioWidthByMeasurement(wxCommandEvent&)
{
    prv_SetMeasurementMode(AXIS_WIDTH, m_widthByMeasurement->GetValue());
}

void ToolCEPanel::OnRadioWidthByDivisions(wxCommandEvent&)
{
    prv_SetMeasurementMode(AXIS_WIDTH, !m_widthByDivisions->GetValue());
}

void ToolCEPanel::OnRadioDepthByMeasurement(wxCommandEvent&)
{
    prv_SetMeasurementMode(AXIS_DEPTH, m_depthByMeasurement->GetValue());
}

void ToolCEPanel::OnRadioDepthByDivisions(wxCommandEvent&)
{
    prv_SetMeasurementMode(AXIS_DEPTH, !m_depthByDivisions->GetValue());
}

void ToolCEPanel::UpdateMinorGridDimensions(int axis, float feet)
{
    if (axis == AXIS_WIDTH)
        Canvas().SetGridDistanceBetweenMajorLines(feet, GRID_AXIS_WIDTH);
    else if (axis == AXIS_DEPTH)
        Canvas().SetGridDistanceBetweenMajorLines(feet, GRID_AXIS_DEPTH);
    else
        GetDebugBuffer() << "ToolCEPanel::UpdateMinorGridDimensions DEFAULTED\n";
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolCEPanel::prv_OnMajorDistance(int axis, int feetId, int inchesId, const mySkinRadioButton* byMeasurement)
{
    if (!byMeasurement->GetValue())
        return;
    Gui& canvas = Canvas();
    const float feet = prv_ReadFeetInches(feetId, inchesId);
    float major[2];
    canvas.GetGridDistancesBetweenMajorLines(major[0], major[1]);
    major[axis == GRID_AXIS_WIDTH ? 0 : 1] = feet;
    const int minor[2] = { canvas.GetWidthMinorDivisions(), canvas.GetDepthMinorDivisions() };
    if (!prv_Accept(canvas.GetCanvasWidthInFeet(), canvas.GetCanvasDepthInFeet(), major, minor))
        return;
    auto action = std::make_unique<UAChangeGridDistance>(&canvas, axis);
    UpdateMinorGridDimensions(axis == GRID_AXIS_WIDTH ? AXIS_WIDTH : AXIS_DEPTH, feet);
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::OnSpinWidthMajorFeet(wxSpinEvent&)
{
    prv_OnMajorDistance(GRID_AXIS_WIDTH, ID_WIDTH_MAJOR_FEET, ID_WIDTH_MAJOR_INCHES, m_widthByMeasurement);
}

void ToolCEPanel::OnSpinWidthMajorInches(wxSpinEvent&)
{
    prv_OnMajorDistance(GRID_AXIS_WIDTH, ID_WIDTH_MAJOR_FEET, ID_WIDTH_MAJOR_INCHES, m_widthByMeasurement);
}

void ToolCEPanel::OnSpinDepthMajorFeet(wxSpinEvent&)
{
    prv_OnMajorDistance(GRID_AXIS_DEPTH, ID_DEPTH_MAJOR_FEET, ID_DEPTH_MAJOR_INCHES, m_depthByMeasurement);
}

void ToolCEPanel::OnSpinDepthMajorInches(wxSpinEvent&)
{
    prv_OnMajorDistance(GRID_AXIS_DEPTH, ID_DEPTH_MAJOR_FEET, ID_DEPTH_MAJOR_INCHES, m_depthByMeasurement);
}

void ToolCEPanel::prv_OnDivisions(int axis, int countId, const mySkinRadioButton* byCount)
{
    if (!byCount->GetValue())
        return;
    Gui& canvas = Canvas();
    const int count = GetSpin(countId)->GetValue();
    const int a = axis == GRID_AXIS_WIDTH ? 0 : 1;
    float major[2];
    canvas.GetGridDistancesBetweenMajorLines(major[0], major[1]);
    major[a] = canvas.GetHalfExtent(a) * 20.0f / static_cast<float>(count > 0 ? count : 1);
    const int minor[2] = { canvas.GetWidthMinorDivisions(), canvas.GetDepthMinorDivisions() };
    if (!prv_Accept(canvas.GetCanvasWidthInFeet(), canvas.GetCanvasDepthInFeet(), major, minor))
        return;
    auto action = std::make_unique<UAChangeGridDistance>(&canvas, axis);
    canvas.SetGridDistanceBetweenMajorLinesByDivisions(count, axis);
    prv_Redraw();
    UpdateToolDisplay();
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::OnSpinWidthDivisions(wxSpinEvent&)
{
    prv_OnDivisions(GRID_AXIS_WIDTH, ID_WIDTH_DIVISIONS, m_widthByDivisions);
}

void ToolCEPanel::OnSpinDepthDivisions(wxSpinEvent&)
{
    prv_OnDivisions(GRID_AXIS_DEPTH, ID_DEPTH_DIVISIONS, m_depthByDivisions);
}

void ToolCEPanel::prv_OnMinor(int axis, int spinId)
{
    Gui& canvas = Canvas();
    float major[2];
    canvas.GetGridDistancesBetweenMajorLines(major[0], major[1]);
    int minor[2] = { canvas.GetWidthMinorDivisions(), canvas.GetDepthMinorDivisions() };
    minor[axis == GRID_AXIS_WIDTH ? 0 : 1] = GetSpin(spinId)->GetValue();
    if (!prv_Accept(canvas.GetCanvasWidthInFeet(), canvas.GetCanvasDepthInFeet(), major, minor))
        return;
    auto action = std::make_unique<UAChangeMinorGrid>(&canvas, axis);
    canvas.SerGridDivisionsBetweenMajorLines(GetSpin(spinId)->GetValue(), axis);
    prv_Redraw();
    UpdateToolDisplay();
    GetUndoStack().AddUndo(std::move(action));
}

void ToolCEPanel::OnSpinWidthMinor(wxSpinEvent&)
{
    prv_OnMinor(GRID_AXIS_WIDTH, ID_WIDTH_MINOR);
}

void ToolCEPanel::OnSpinDepthMinor(wxSpinEvent&)
{
    prv_OnMinor(GRID_AXIS_DEPTH, ID_DEPTH_MINOR);
}

// Numbering of a custom canvas (no undo).

void ToolCEPanel::prv_AfterNumberingEdit()
{
    Canvas().CreateGrid();
    Canvas().CreateField();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolCEPanel::OnRadioNumberingSide(wxCommandEvent& event)
{
    const bool side = event.GetEventObject() == static_cast<wxObject*>(m_side->GetRadioButton());
    m_side->SetValue(side);
    m_front->SetValue(!side);
    wxLogStatus("ToolCEPanel::OnRadioNumberingSide: side value = %s, Front value = %s", side ? "True" : "False",
        side ? "False" : "True");
    m_sideIndex = side ? 0 : 1;
    UpdateToolDisplay();
}

void ToolCEPanel::OnChoiceNumberingType(wxCommandEvent&)
{
    prv_Side().SetType(m_numberingType->GetSelection() == 1 ? 1 : 0);
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnCheckCentered(wxCommandEvent&)
{
    prv_Side().SetCentred(m_centred->GetValue());
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnSpinStartingValue(wxSpinEvent&)
{
    prv_Side().SetStartingValue(GetSpin(ID_STARTING_VALUE)->GetValue());
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnSpinIncrement(wxSpinEvent&)
{
    prv_Side().SetIncrement(GetSpin(ID_INCREMENT)->GetValue());
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnRadioAscDesc(wxCommandEvent& event)
{
    const bool ascending = event.GetEventObject() != static_cast<wxObject*>(m_descending->GetRadioButton());
    m_ascending->SetValue(ascending);
    m_descending->SetValue(!ascending);
    prv_Side().SetAscending(ascending);
    prv_AfterNumberingEdit();
}

// Canvas files, the floor image and the unsaved-changes question.

bool ToolCEPanel::HasUnsavedChanges() const
{
    const wxString& name = Canvas().GetCanvasName();
    return crv::canvas::HasUnsavedChanges(
        name, const_cast<ToolCEPanel*>(this)->GetUndoStack().IsSaved(), wxFileName::FileExists(name));
}

bool ToolCEPanel::AskToSaveChanges(Pressed* pressed)
{
    if (pressed)
        *pressed = Pressed::None;
    if (!HasUnsavedChanges())
        return true;
    const wxString text
        = _("Warning: Some changes have not been saved,") + "\n" + _("would you like to save them now?");
    switch (crv::FileDialogs::Get().AskWarningYesNoCancel(text, kCaption)) {
    case crv::FileDialogs::Answer::Yes: {
        if (pressed)
            *pressed = Pressed::Yes;
        wxCommandEvent save;
        OnButtonSaveCanvas(save);
        // Only a canvas that reached its file lets the edits be dropped.
        return GetUndoStack().IsSaved() && !HasUnsavedChanges();
    }
    case crv::FileDialogs::Answer::No:
        if (pressed)
            *pressed = Pressed::No;
        GetUndoStack().SetSaved(true);
        return true;
    default:
        if (pressed)
            *pressed = Pressed::Cancel;
        return false;
    }
}

void ToolCEPanel::OnButtonLoadCanvas(wxCommandEvent&)
{
    if (!AskToSaveChanges())
        return;
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose a Canvas to open"),
        crv::misc::GetCanvasesDir(true), _("Corvanta Canvas (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    if (path && Canvas().LoadField(*path, prv_Frame()))
        GetUndoStack().Clear();
    FillAlignDepthChoice();
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnButtonSaveCanvas(wxCommandEvent&)
{
    const std::optional<wxString> chosen = crv::FileDialogs::Get().AskSavePath(
        _("Save Field As"), crv::misc::GetCanvasesDir(true), _("Corvanta Field (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    if (chosen) {
        const wxString path = Gui::CanvasSavePath(*chosen);
        if (Canvas().SaveCanvas(std::string(path.mb_str(wxConvLibc))))
            GetUndoStack().SetSaved(true);
        else
            crv::FileDialogs::Get().ShowMessage(
                wxString::Format(_("The canvas could not be saved to %s."), path), kCaption);
    }
    UpdateToolDisplay();
}

void ToolCEPanel::OnCheckUseImageMap(wxCommandEvent&)
{
    Canvas().SetUseFloorImage(m_useImageMap->GetValue());
    prv_Redraw();
}

void ToolCEPanel::OnButtonClearImage(wxCommandEvent&)
{
    Canvas().ClearFloorTexture();
    Canvas().SetUseFloorImage(false);
    Canvas().CreateField();
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnButtonLoadImage(wxCommandEvent&)
{
    const wxString wildcard = _("Image Files") + wxImage::GetImageExtWildcard();
    const std::optional<wxString> path
        = crv::FileDialogs::Get().AskOpenPath(_("Choose an Image to Open"), crv::misc::GetCanvasesDir(true), wildcard);
    if (path) {
        DrillFrame* frame = GetDrillFrame();
        if (frame && frame->GetPanelMain() && frame->GetPanelMain()->GetGLWindow())
            frame->GetPanelMain()->GetGLWindow()->SetCurrentContext();
        if (Canvas().LoadFloorTexture(*path)) {
            Canvas().CreateField();
            Canvas().SetUseFloorImage(true);
        } else {
            // A file that is no image leaves the floor as it was.
            crv::FileDialogs::Get().ShowMessage(
                wxString::Format(_("The image %s could not be loaded."), wxFileName(*path).GetFullName()), kCaption);
        }
    }
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolCEPanel::OnClose(wxCloseEvent& event)
{
    Pressed pressed = Pressed::None;
    if (!AskToSaveChanges(&pressed) && event.CanVeto()) {
        event.Veto();
        return;
    }
    // The edits given up stay in the drill, which no longer points at the file they were not saved to.
    if (pressed == Pressed::No)
        Canvas().ClearCanvasName();
    event.Skip();
}
