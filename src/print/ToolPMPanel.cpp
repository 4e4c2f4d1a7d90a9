#include "print/ToolPMPanel.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "print/DrillPanel.h"
#include "print/PrinterSeam.h"
#include "timeline/TimelineModel.h"
#include "tools/framework/ToolSingleton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myStaticText.h"

#include <wx/clrpicker.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace {

// The colour ids of the four pickers, top to bottom: yard lines, major grid, minor grid, field numbers.
const int kColourIds[4] = { 411, 412, 413, 425 };

DrillSet* CurrentSet()
{
    return DrillSetListSingleton::GetInstance().GetDrillSetAt(-1);
}

DrillFrame* Frame()
{
    return GetDrillFrame();
}

void RefreshViews()
{
    if (DrillFrame* frame = Frame())
        frame->RefreshViews();
}

myStaticText* Label(wxWindow* parent, wxBoxSizer* section, const wxString& text, int flags)
{
    auto* label = new myStaticText(parent, wxID_ANY, text);
    section->Add(label, 0, flags, 5);
    return label;
}

wxString StripNote()
{
    return "*" + _("Use the Multi-Range") + "\n" + _("Sliders in the timeline to") + "\n" + _("choose a starting")
        + "\n" + _("and ending set");
}

} // namespace

wxBEGIN_EVENT_TABLE(ToolPMPanel, ToolPanel)
    EVT_BUTTON(ID_SET_ALL_PAGE_VIEWS, ToolPMPanel::OnButtonSetAllPageViews)
    EVT_BUTTON(ID_TEXT_BOX_TOOL, ToolPMPanel::OnButtonTextBoxTool)
    EVT_BUTTON(ID_ARROW_TOOL, ToolPMPanel::OnButtonArrowTool)
    EVT_BUTTON(ID_DOT_SHEET_TOOL, ToolPMPanel::OnButtonDotSheetTool)
wxEND_EVENT_TABLE()

ToolPMPanel::ToolPMPanel(wxWindow* parent)
    : ToolPanel(parent, true)
    , gui(Gui::GetInstance())
{
    wxBoxSizer* tools = GetFirstSection(_("Tools"));
    m_fit = new myPropertiesButton(this, wxID_ANY, _("Fit to Page"));
    tools->Add(m_fit, 0, wxALL, 5);
    tools->Add(new myPropertiesButton(this, ID_SET_ALL_PAGE_VIEWS, _("Set All Page Views")), 0, wxALL, 5);
    m_lock = new mySkinCheckBox(this, wxID_ANY, _("Lock Page View"));
    tools->Add(m_lock, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_copyView = new myPropertiesButton(this, wxID_ANY, _("Copy View"));
    tools->Add(m_copyView, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_pasteView = new myPropertiesButton(this, wxID_ANY, _("Paste View"));
    m_pasteView->Enable(false);
    tools->Add(m_pasteView, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    tools->Add(new myPropertiesButton(this, ID_TEXT_BOX_TOOL, _("Text Box Tool")), 0, wxALL, 5);
    tools->Add(new myPropertiesButton(this, ID_ARROW_TOOL, _("Arrow Tool")), 0, wxALL, 5);
    tools->Add(new myPropertiesButton(this, ID_DOT_SHEET_TOOL, _("Dot Sheet Tool")), 0, wxALL, 5);

    wxBoxSizer* print = GetSecondSection(_("Print"));
    Label(this, print, _("Print Pages:"), wxALL);
    auto* note
        = new myStaticText(this, wxID_ANY, StripNote(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont bold = note->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    note->SetFont(bold);
    note->Wrap(125);
    print->Add(note, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    Label(this, print, _("Begin Set:"), wxALL);
    m_beginLabel = Label(this, print, _("Set - Subset"), wxALL | wxALIGN_CENTER_HORIZONTAL);
    Label(this, print, _("End Set:"), wxALL);
    m_endLabel = Label(this, print, _("Set - Subset"), wxALL | wxALIGN_CENTER_HORIZONTAL);
    Label(this, print, _("Page Range:"), wxALL);
    m_pageRange = new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    print->Add(m_pageRange, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_print = new myPropertiesButtonHalf(this, wxID_ANY, _("Print"));
    print->Add(m_print, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_savePdf = new myPropertiesButtonHalf(this, wxID_ANY, _("Save PDF"));
    print->Add(m_savePdf, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_preview = new myPropertiesButtonHalf(this, wxID_ANY, _("Preview"));
    print->Add(m_preview, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    wxBoxSizer* modify = GetThirdSection(_("Modify"));
    const wxString captions[4]
        = { _("Yardline Color:"), _("Major Grid Color:"), _("Minor Grid Color:"), _("Field Numbers Color:") };
    for (int i = 0; i < 4; ++i) {
        Label(this, modify, captions[i], wxTOP | wxBOTTOM | wxRIGHT);
        m_pickers[i] = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
            wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
        modify->Add(m_pickers[i], 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    }
    m_resetColours = new myPropertiesButton(this, wxID_ANY, _("Reset Colors"));
    modify->Add(m_resetColours, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    Label(this, modify, _("Make Performers Black:"), wxTOP | wxBOTTOM | wxRIGHT);
    m_colourAll = new mySkinCheckBox(this, wxID_ANY, _("Color All"));
    modify->Add(m_colourAll, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    Label(this, modify, _("Outline Thickness:"), wxTOP | wxBOTTOM | wxRIGHT);
    m_outline
        = new mySkinSliderHorz(this, wxID_ANY, 11, 15, wxDefaultPosition, wxSize(132, -1), wxBORDER_NONE, "slider");
    modify->Add(m_outline, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);

    prv_Bind(true);
    LayoutSections();
    UpdateToolDisplay();
    if (DrillPanel* page = DrillPanel::GetInstance())
        page->ShowNotesField(true);
}

ToolPMPanel::~ToolPMPanel()
{
    prv_Bind(false);
}

void ToolPMPanel::prv_Bind(bool bind)
{
    const auto button = [&](wxWindow* control, void (ToolPMPanel::*handler)(wxCommandEvent&)) {
        if (bind)
            control->Bind(wxEVT_BUTTON, handler, this);
        else
            control->Unbind(wxEVT_BUTTON, handler, this);
    };
    button(m_fit, &ToolPMPanel::OnButtonFitToPage);
    button(m_copyView, &ToolPMPanel::OnButtonCopyView);
    button(m_pasteView, &ToolPMPanel::OnButtonPasteView);
    button(m_print, &ToolPMPanel::OnButtonPrint);
    button(m_savePdf, &ToolPMPanel::OnButtonPrintPdf);
    button(m_preview, &ToolPMPanel::OnButtonPreview);
    button(m_resetColours, &ToolPMPanel::OnButtonResetColours);
    if (bind)
        m_outline->Bind(wxEVT_SLIDER, &ToolPMPanel::OnSliderOutlineThickness, this);
    else
        m_outline->Unbind(wxEVT_SLIDER, &ToolPMPanel::OnSliderOutlineThickness, this);
    const auto check = [&](mySkinCheckBox* box, void (ToolPMPanel::*handler)(wxCommandEvent&)) {
        if (bind)
            box->GetCheckBox()->Bind(wxEVT_CHECKBOX, handler, this);
        else
            box->GetCheckBox()->Unbind(wxEVT_CHECKBOX, handler, this);
    };
    check(m_lock, &ToolPMPanel::OnCheckLockPageView);
    check(m_colourAll, &ToolPMPanel::OnCheckColourAll);
    for (wxColourPickerCtrl* picker : m_pickers) {
        if (bind)
            picker->Bind(wxEVT_COLOURPICKER_CHANGED, &ToolPMPanel::OnColourPicked, this);
        else
            picker->Unbind(wxEVT_COLOURPICKER_CHANGED, &ToolPMPanel::OnColourPicked, this);
    }
}

void ToolPMPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    auto& sets = DrillSetListSingleton::GetInstance();
    const CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    const CountPosition start = range.GetStart();
    const CountPosition end = range.GetEnd();
    fromPage = sets.GetPageNumber(start.GetSet(), start.GetSubset()) + 1;
    m_beginLabel->SetLabel(_("Set ") + sets.GetSetLabel(start.GetSet(), start.GetSubset()));
    toPage = sets.GetPageNumber(end.GetSet(), end.GetSubset()) + 1;
    m_endLabel->SetLabel(_("Set ") + sets.GetSetLabel(end.GetSet(), end.GetSubset()));
    m_pageRange->ChangeValue(wxString::Format("%d - %d", fromPage, toPage));
    if (DrillSet* set = CurrentSet())
        if (Subset* subset = set->GetSubset(-1))
            m_lock->SetValue(subset->IsPageViewLocked());
    if (gui)
        for (int i = 0; i < 4; ++i)
            m_pickers[i]->SetColour(gui->GetColour(kColourIds[i]));
    m_colourAll->SetValue(GlobalSettings::GetInstance()->GetColourAllPerformers());
    if (gui)
        m_outline->SetValue(gui->GetPageOutlineWidth() - 1);
    Refresh(false);
}

void ToolPMPanel::OnButtonFitToPage(wxCommandEvent&)
{
    DrillSet* set = CurrentSet();
    if (!set)
        return;
    const double scale = gui && gui->GetFieldType() == FIELD_CUSTOM ? 0.1 : 0.07;
    set->SetPageScale(scale, scale);
    if (DrillPanel* page = DrillPanel::GetInstance())
        page->FitToPage();
}

void ToolPMPanel::OnButtonSetAllPageViews(wxCommandEvent&)
{
    DrillSet* current = CurrentSet();
    if (!current)
        return;
    VECTOR2 offset;
    current->GetPageOffset(offset);
    double sx = 0.0;
    double sy = 0.0;
    current->GetPageScale(sx, sy);
    auto& sets = DrillSetListSingleton::GetInstance();
    for (int s = 1; s <= sets.GetSetCount(); ++s) {
        DrillSet* set = sets.GetDrillSetAt(s);
        for (int k = 0; set && k < set->GetNumberOfSubsets(); ++k) {
            set->SetCurrentSubset(k);
            set->SetPageOffset(offset);
            set->SetPageScale(sx, sy);
        }
    }
}

void ToolPMPanel::OnButtonTextBoxTool(wxCommandEvent&)
{
    ToolSingleton::GetInstance()->QueueSetTool(crv::code::PRINT_TEXT_TOOL);
}

void ToolPMPanel::OnButtonArrowTool(wxCommandEvent&)
{
    ToolSingleton::GetInstance()->QueueSetTool(crv::code::PRINT_ARROW_TOOL);
}

void ToolPMPanel::OnButtonDotSheetTool(wxCommandEvent&)
{
    if (DrillPanel* page = DrillPanel::GetInstance())
        page->ShowNotesField(false);
    ToolSingleton::GetInstance()->QueueSetTool(crv::code::PRINT_DOT_SHEET_TOOL);
}

void ToolPMPanel::OnCheckLockPageView(wxCommandEvent&)
{
    DrillSet* set = CurrentSet();
    Subset* subset = set ? set->GetSubset(-1) : nullptr;
    if (!subset)
        return;
    subset->SetPageViewLocked(!subset->IsPageViewLocked());
    m_lock->SetValue(subset->IsPageViewLocked());
    if (DrillPanel* page = DrillPanel::GetInstance())
        page->Refresh(true);
}

void ToolPMPanel::OnButtonCopyView(wxCommandEvent&)
{
    if (DrillSet* set = CurrentSet()) {
        set->GetPageOffset(viewClipboard.offset);
        set->GetPageScale(viewClipboard.scaleX, viewClipboard.scaleY);
        m_pasteView->Enable(true);
    }
    UpdateToolDisplay();
}

void ToolPMPanel::OnButtonPasteView(wxCommandEvent&)
{
    if (DrillSet* set = CurrentSet()) {
        set->SetPageOffset(viewClipboard.offset);
        set->SetPageScale(viewClipboard.scaleX, viewClipboard.scaleY);
    }
    RefreshViews();
}

void ToolPMPanel::prv_StoreRange()
{
    if (DrillFrame* frame = Frame()) {
        frame->GetPrintDialogData().SetFromPage(fromPage);
        frame->GetPrintDialogData().SetToPage(toPage);
    }
}

void ToolPMPanel::OnButtonPrint(wxCommandEvent& event)
{
    prv_StoreRange();
    if (DrillFrame* frame = Frame())
        frame->OnPrint(event);
}

void ToolPMPanel::OnButtonPreview(wxCommandEvent& event)
{
    prv_StoreRange();
    if (DrillFrame* frame = Frame())
        frame->OnPrintPreview(event);
}

wxString ToolPMPanel::GetPdfConfirmation() const
{
    return _("You are about to save a PDF document with ") + wxString::Format("%d", toPage - fromPage + 1)
        + _(" pages.  You are saving between ") + m_beginLabel->GetLabel() + _(" and ") + m_endLabel->GetLabel()
        + _(".  Press OK to continue or Cancel to stop.");
}

void ToolPMPanel::OnButtonPrintPdf(wxCommandEvent&)
{
    wxLogStatus("ToolPMPanel::OnButtonPrintPdf");
    DrillFrame* frame = Frame();
    if (!frame)
        return;
    if (!crv::PrinterSeam::Get().Confirm(frame, GetPdfConfirmation(), _("Corvanta"))) {
        wxLogStatus("ToolPMPanel::OnButtonPrintPdf User canceled printing PDF");
        return;
    }
    frame->PrintToPdf(fromPage - 1, toPage);
}

void ToolPMPanel::OnColourPicked(wxColourPickerEvent& event)
{
    for (int i = 0; i < 4; ++i)
        if (event.GetEventObject() == m_pickers[i] && gui)
            gui->SetColour(kColourIds[i], event.GetColour());
    RefreshViews();
}

void ToolPMPanel::OnButtonResetColours(wxCommandEvent&)
{
    if (gui)
        gui->ResetPrintColours();
    UpdateToolDisplay();
    RefreshViews();
}

void ToolPMPanel::OnCheckColourAll(wxCommandEvent&)
{
    GlobalSettings::GetInstance()->SetColourAllPerformers(m_colourAll->GetValue());
    RefreshViews();
}

void ToolPMPanel::OnSliderOutlineThickness(wxCommandEvent&)
{
    if (gui)
        gui->SetPageOutlineWidth(m_outline->GetValue() + 1);
    RefreshViews();
}
