#include "tools/performers/ToolPLPanel.h"

#include "app/GlobalSettings.h"
#include "forms/Form.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "tools/performers/LabelFontChooser.h"
#include "tools/performers/LabelRules.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

namespace {

constexpr long kSpinStyle = 0x4000;

// The arrow image of each direction button, in grid order (4 is the plain button).
constexpr int kArrowImages[8] = { 4, 0, 4, 2, 3, 4, 1, 4 };

PerformerGroup* SelectedPerformers()
{
    return PerformerListSingleton::GetInstance().GetSelectionGroup();
}

int CurrentSet(int& subset)
{
    return DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
}

} // namespace

ToolPLPanel::ToolPLPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    auto caption = [this](wxBoxSizer* section, const wxString& text) {
        section->Add(new myStaticText(this, wxID_ANY, text), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    auto centred
        = [](wxBoxSizer* section, wxWindow* window) { section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4); };

    wxBoxSizer* labels = GetFirstSection(_("Labels"));
    caption(labels, _("Label Direction:"));
    auto* grid = new wxGridSizer(3, 3, 2, 2);
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            grid->AddSpacer(20);
        m_arrows[i] = new myButtonArrow(
            this, ID_DIRECTION_FIRST + i, wxEmptyString, wxDefaultPosition, wxSize(20, 18), 0, kArrowImages[i]);
        grid->Add(m_arrows[i], 0, wxALIGN_CENTER);
    }
    labels->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    caption(labels, _("Rotation Value:"));
    m_rotation
        = new mySpinCtrl(this, ID_ROTATION, wxEmptyString, wxDefaultPosition, wxSize(66, 20), kSpinStyle, -360, 360, 0);
    centred(labels, m_rotation);
    m_followForm = new myPropertiesButton(this, wxID_ANY, _("Follow Form"));
    centred(labels, m_followForm);
    caption(labels, _("Placement:"));
    m_side1 = new mySkinRadioButton(this, wxID_ANY, _("Side 1"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_side2 = new mySkinRadioButton(this, wxID_ANY, _("Side 2"));
    m_side1->SetValue(true);
    labels->Add(m_side1, 0, wxLEFT | wxTOP, 8);
    labels->Add(m_side2, 0, wxLEFT | wxTOP, 8);
    m_alternate = new mySkinCheckBox(this, wxID_ANY, _("Alternate Sides"));
    m_alternate->SetValue(false);
    labels->Add(m_alternate, 0, wxLEFT | wxTOP, 8);
    caption(labels, _("Label Length:"));
    auto* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    m_plus = new myPropertiesButtonHalf(this, wxID_ANY, _("+"));
    m_minus = new myPropertiesButtonHalf(this, wxID_ANY, _("-"));
    lengthRow->Add(m_plus, 0, wxRIGHT, 2);
    lengthRow->Add(m_minus, 0);
    labels->Add(lengthRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    m_font = new myPropertiesButton(this, wxID_ANY, _("Label Font"));
    centred(labels, m_font);
    caption(labels, _("Update All Sets:"));
    m_updateAll = new myPropertiesButton(this, wxID_ANY, _("Update All"));
    centred(labels, m_updateAll);

    wxBoxSizer* global = GetSecondSection(_("Global"));
    caption(global, _("Adjust Labels on Forms:"));
    m_adjust = new mySkinCheckBox(this, wxID_ANY, _("Adjust on Forms"));
    global->Add(m_adjust, 0, wxLEFT | wxTOP | wxBOTTOM, 8);

    wxBoxSizer* options = GetThirdSection(_("2D/3D Options"));
    caption(options, _("2D/3D Color (All):"));
    m_colour = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
        wxDefaultValidator, "colourpicker");
    centred(options, m_colour);

    LayoutSections();
    Layout();

    prv_Link(true);
}

ToolPLPanel::~ToolPLPanel()
{
    prv_Link(false);
}

void ToolPLPanel::prv_Link(bool bind)
{
    auto link = [bind, this](wxEvtHandler* control, const auto& type, auto handler) {
        if (bind)
            control->Bind(type, handler, this);
        else
            control->Unbind(type, handler, this);
    };
    for (myButtonArrow* arrow : m_arrows)
        link(arrow, wxEVT_BUTTON, &ToolPLPanel::OnButtonLabelDirection);
    link(m_followForm, wxEVT_BUTTON, &ToolPLPanel::OnButtonFollowForm);
    link(m_side1->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolPLPanel::OnRadioSide1);
    link(m_side2->GetRadioButton(), wxEVT_RADIOBUTTON, &ToolPLPanel::OnRadioSide2);
    link(m_alternate->GetCheckBox(), wxEVT_CHECKBOX, &ToolPLPanel::OnCheckAlternateSides);
    link(m_plus, wxEVT_BUTTON, &ToolPLPanel::OnButtonLengthPlus);
    link(m_minus, wxEVT_BUTTON, &ToolPLPanel::OnButtonLengthMinus);
    link(m_font, wxEVT_BUTTON, &ToolPLPanel::OnButtonLabelFont);
    link(m_updateAll, wxEVT_BUTTON, &ToolPLPanel::OnButtonUpdateAll);
    link(m_adjust->GetCheckBox(), wxEVT_CHECKBOX, &ToolPLPanel::OnCheckAdjustOnForms);
    link(m_colour, wxEVT_COLOURPICKER_CHANGED, &ToolPLPanel::OnColourPickerLabel);
}

void ToolPLPanel::UpdateToolDisplay()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    m_adjust->SetValue(settings->GetAdjustLabelsOnForms());
    const VECTOR4 c = settings->GetLabelColour();
    auto channel = [](float v) { return static_cast<unsigned char>(static_cast<int>(v * 255.0f) & 0xff); };
    m_colour->SetColour(wxColour(channel(c[0]), channel(c[1]), channel(c[2]), 255));
    EnableSection(0, SelectedPerformers() != nullptr);
    Refresh();
}

void ToolPLPanel::prv_RefreshFrame() const
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

template <class Change> bool ToolPLPanel::prv_ChangeSelectedLabels(Change change)
{
    PerformerGroup* selection = SelectedPerformers();
    if (!selection)
        return false;
    int subset = 0;
    const int set = CurrentSet(subset);
    auto undo = crv::misc::RecordLabels(*selection, set, subset);
    change(*selection, set, subset);
    UndoSingleton::GetInstance().AddUndo(std::move(undo));
    return true;
}

void ToolPLPanel::SetLabelRotation(float degrees)
{
    const bool changed = prv_ChangeSelectedLabels([degrees](PerformerGroup& selection, int set, int subset) {
        crv::misc::SetLabelDirections(selection, crv::misc::LabelDirectionForAngle(degrees), set, subset);
    });
    if (!changed)
        return;
    UpdateToolDisplay();
    prv_RefreshFrame();
}

void ToolPLPanel::OnButtonLabelDirection(wxCommandEvent& event)
{
    const float angle = crv::misc::LabelButtonAngle(event.GetId());
    m_rotation->SetValue(static_cast<int>(angle));
    SetLabelRotation(angle);
}

void ToolPLPanel::OnSpinRotation(wxSpinEvent&)
{
    SetLabelRotation(static_cast<float>(m_rotation->GetValue()));
}

std::vector<std::shared_ptr<Form>> ToolPLPanel::FindAttachedForms(const Group& group) const
{
    int subset = 0;
    const int set = CurrentSet(subset);
    ObjectGroup names("FORMS");
    for (int i = 0; i < group.GetCount(); ++i) {
        auto performer = group.GetPerformerAt(i);
        const std::string name = performer ? performer->GetFormName(set, subset) : std::string();
        if (name.empty())
            continue;
        if (!names.Insert(std::make_shared<GroupableObject>(name)))
            wxLogWarning("ToolPLPanel::FindAttachedForms form '%s' not added to group.", wxString::FromUTF8(name));
    }
    std::vector<std::shared_ptr<Form>> forms;
    DrillSet* drillSet = DrillSetListSingleton::GetInstance().GetDrillSetAt(-1);
    for (const std::string& name : names.GetMemberNames()) {
        if (!drillSet) {
            wxLogError("ToolPLPanel::FindAttachedForms current DrillSet does not exist: %i(-1)", set);
            continue;
        }
        if (auto form = std::dynamic_pointer_cast<Form>(drillSet->GetFormByName(name)))
            forms.push_back(form);
    }
    return forms;
}

void ToolPLPanel::prv_AdjustForms(bool alternate)
{
    prv_ChangeSelectedLabels([this, alternate](PerformerGroup& selection, int, int) {
        for (const auto& form : FindAttachedForms(selection)) {
            if (alternate)
                form->SetAlternateSides(m_alternateFlag);
            else
                form->SetLabelSide(m_side);
            form->AdjustPerformerLabels(false);
        }
    });
}

void ToolPLPanel::OnButtonFollowForm(wxCommandEvent&)
{
    prv_AdjustForms(false);
    prv_RefreshFrame();
}

void ToolPLPanel::OnRadioSide1(wxCommandEvent&)
{
    m_side = true;
    prv_AdjustForms(false);
    prv_RefreshFrame();
}

void ToolPLPanel::OnRadioSide2(wxCommandEvent&)
{
    m_side = false;
    prv_AdjustForms(false);
    if (m_tool)
        m_tool->RepaintPageView();
    prv_RefreshFrame();
}

void ToolPLPanel::OnCheckAlternateSides(wxCommandEvent&)
{
    m_alternateFlag = !m_alternateFlag;
    prv_AdjustForms(true);
    if (m_tool)
        m_tool->RepaintPageView();
    prv_RefreshFrame();
}

void ToolPLPanel::OnButtonLengthPlus(wxCommandEvent&)
{
    if (m_tool)
        m_tool->ChangeLabelLength(0.15f);
    prv_RefreshFrame();
}

void ToolPLPanel::OnButtonLengthMinus(wxCommandEvent&)
{
    if (m_tool)
        m_tool->ChangeLabelLength(-0.15f);
    prv_RefreshFrame();
}

void ToolPLPanel::OnButtonLabelFont(wxCommandEvent&)
{
    if (LabelFontChooser::ChooseLabelFont(this))
        prv_RefreshFrame();
}

void ToolPLPanel::OnButtonUpdateAll(wxCommandEvent&)
{
    PerformerGroup* selection = SelectedPerformers();
    if (!selection)
        return;
    int subset = 0;
    const int set = CurrentSet(subset);
    UndoSingleton::GetInstance().AddUndo(crv::misc::CopyLabelToAllSubsets(*selection, set, subset));
    if (m_tool)
        m_tool->RepaintPageView();
}

void ToolPLPanel::OnCheckAdjustOnForms(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetAdjustLabelsOnForms(m_adjust->GetValue());
    settings->Save();
}

void ToolPLPanel::OnColourPickerLabel(wxColourPickerEvent& event)
{
    const wxColour c = event.GetColour();
    GlobalSettings::GetInstance()->SetLabelColour(
        VECTOR4(c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f, 1.0f));
    prv_RefreshFrame();
}

// The rotation value's handler is the class's own; the other controls are bound at construction.
// clang-format off
wxBEGIN_EVENT_TABLE(ToolPLPanel, ToolPanel)
    EVT_SPINCTRL(ToolPLPanel::ID_ROTATION, ToolPLPanel::OnSpinRotation)
wxEND_EVENT_TABLE()
// clang-format on
