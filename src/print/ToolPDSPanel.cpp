#include "print/ToolPDSPanel.h"

#include "app/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "print/DrillPanel.h"
#include "print/DrillPrintCommands.h"
#include "print/PrinterSeam.h"
#include "print/PrintoutDotSheet.h"
#include "timeline/TimelineModel.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/wupdlock.h>

namespace {

const char* const kGridLabels[12] = { "Front Sideline", "Back Sideline", "Stage Right", "Stage Left", "Stage Front",
    "Stage Back", "Inside", "Outside", "In Front", "Behind", "Back Hash", "Front Hash" };

wxString GridLabel(int index)
{
    const wxString base = kGridLabels[index % 12];
    return index < 12 ? wxGetTranslation(base) : wxGetTranslation(base + " Abbr.");
}

GlobalSettings& Settings()
{
    return *GlobalSettings::GetInstance();
}

void RefreshViews()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

wxBEGIN_EVENT_TABLE(ToolPDSPanel::DotSheetEventHandler, wxEvtHandler)
    EVT_PAINT(ToolPDSPanel::DotSheetEventHandler::OnPaint)
    EVT_RIGHT_DOWN(ToolPDSPanel::DotSheetEventHandler::OnRightDown)
    EVT_LEFT_DOWN(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_LEFT_UP(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_MIDDLE_DOWN(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_RIGHT_UP(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_MOTION(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_MOUSEWHEEL(ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse)
    EVT_KEY_DOWN(ToolPDSPanel::DotSheetEventHandler::OnIgnoreKey)
wxEND_EVENT_TABLE()

ToolPDSPanel::DotSheetEventHandler::DotSheetEventHandler(DrillPanel* view, PrintoutDotSheet* sheets)
    : pageView(view)
    , printout(sheets)
{
}

void ToolPDSPanel::DotSheetEventHandler::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(pageView);
    const wxSize size = dc.GetSize();
    const wxSize paper = Settings().GetPrintData().GetPaperSize();
    const double paperHeight = paper.y > 0 ? paper.y : 1.0;
    const double scale = size.y / paperHeight;
    const int pageWidth = static_cast<int>(paper.x * scale);
    dc.DestroyClippingRegion();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->DrawDotSheet(dc, page, pageWidth);
    dc.SetDeviceOrigin(0, 0);
    dc.SetUserScale(1.0, 1.0);
    pageView->DrawDeskBackground(dc, pageWidth);
}

void ToolPDSPanel::DotSheetEventHandler::OnRightDown(wxMouseEvent&)
{
    pageView->Refresh(true);
    pageView->Update();
}

void ToolPDSPanel::DotSheetEventHandler::OnIgnoreMouse(wxMouseEvent&) { }

void ToolPDSPanel::DotSheetEventHandler::OnIgnoreKey(wxKeyEvent&) { }

wxBEGIN_EVENT_TABLE(ToolPDSPanel, ToolPanel)
    EVT_SPINCTRL(ID_SPIN_PAGE, ToolPDSPanel::OnSpinPage)
    EVT_SPINCTRL(ID_SPIN_FONT_SIZE, ToolPDSPanel::OnSpinFontSize)
    EVT_COMMAND_RANGE(ID_GRID_NAME_FIRST, ID_GRID_NAME_FIRST + kGridNames - 1, wxEVT_TEXT, ToolPDSPanel::OnTextGridName)
wxEND_EVENT_TABLE()

ToolPDSPanel::ToolPDSPanel(wxWindow* parent)
    : ToolPanel(parent, true)
    , printout(std::make_unique<PrintoutDotSheet>(GetDrillFrame(), 12, _("Dot Sheet")))
{
    auto& sets = DrillSetListSingleton::GetInstance();
    rangeEnd = CountPosition(sets.GetSetCount(), 0, 0);
    printout->GetPageInfo(&firstPage, &lastPage, &fromPage, &toPage);
    currentPage = firstPage;

    const int all = wxALL;
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    const auto label = [this](wxBoxSizer* section, const wxString& text, int flags = wxALL) {
        auto* made = new myStaticText(this, wxID_ANY, text);
        section->Add(made, 0, flags, 5);
        return made;
    };
    const auto option = [this](wxBoxSizer* section, int index, const wxString& caption) {
        m_options[index] = new mySkinCheckBox(this, wxID_ANY, caption);
        section->Add(m_options[index], 0, wxLEFT, 25);
    };

    wxBoxSizer* view = GetFirstSection(_("View"));
    label(view, _("Page:"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pageSpin = new mySpinCtrl(
        this, ID_SPIN_PAGE, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0x1000, firstPage, lastPage, currentPage);
    row->Add(m_pageSpin, 0, all, 5);
    m_pageCount = new myStaticText(this, wxID_ANY, wxString::Format("/ %d", lastPage));
    row->Add(m_pageCount, 0, all, 5);
    view->Add(row, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);
    m_pageSlider = new mySkinSliderHorz(
        this, wxID_ANY, currentPage - firstPage, lastPage - firstPage, wxDefaultPosition, wxSize(132, -1));
    view->Add(m_pageSlider, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);
    label(view, _("Font Size:"));
    m_fontSpin = new mySpinCtrl(
        this, ID_SPIN_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0x1000, 5, 25, fontSize);
    view->Add(m_fontSpin, 0, centred, 5);
    m_fontSlider = new mySkinSliderHorz(this, wxID_ANY, fontSize - 5, 20, wxDefaultPosition, wxSize(132, -1));
    view->Add(m_fontSlider, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 5);
    label(view, _("Dot Sheet Format:"));
    const wxString formats[]
        = { _("Single Performer"), _("Multiple Performers"), _("Multiple - Halves"), _("Multiple - Quarters") };
    m_format = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 4, formats);
    view->Add(m_format, 0, centred, 5);
    label(view, _("Make all text black:"));
    option(view, ALL_BLACK, _("All Black"));
    label(view, _("Show Real Names:"));
    option(view, REAL_NAMES, _("Real Names"));
    label(view, _("Merge subset halts:"));
    option(view, MERGE, _("Merge"));
    label(view, _("Show Step Size:"));
    option(view, STEP_SIZE, _("Step Size"));
    label(view, _("Use Colloquial Step Size:"));
    option(view, COLLOQUIAL, _("Colloquial Step Size"));
    label(view, _("Use Expressive Step Size:"));
    option(view, EXPRESSIVE, _("Expressive"));
    label(view, _("Show Rehearsal Mark (RM):"));
    option(view, REHEARSAL_MARK, _("Rehearsal Mark"));

    wxBoxSizer* print = GetSecondSection(_("Print"));
    label(print, _("Print Pages:"));
    auto* note = new myStaticText(this, wxID_ANY,
        "*" + _("Use the Multi-Range") + "\n" + _("Sliders in the timeline to") + "\n" + _("choose a starting") + "\n"
            + _("and ending set"),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont bold = note->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    note->SetFont(bold);
    note->Wrap(125);
    print->Add(note, 0, centred, 5);
    label(print, _("Begin Set:"));
    m_beginLabel = label(print, _("Set - Subset"), centred);
    label(print, _("End Set:"));
    m_endLabel = label(print, _("Set - Subset"), centred);
    label(print, _("Performers to Print:"));
    const wxString who[] = { _("All Performers"), _("Selected Performers") };
    m_performers = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 2, who);
    print->Add(m_performers, 0, centred, 5);
    m_print = new myPropertiesButtonHalf(this, wxID_ANY, _("Print"));
    print->Add(m_print, 0, centred, 5);
    m_savePdf = new myPropertiesButtonHalf(this, wxID_ANY, _("Save PDF"));
    print->Add(m_savePdf, 0, centred, 5);
    m_preview = new myPropertiesButtonHalf(this, wxID_ANY, _("Preview"));
    print->Add(m_preview, 0, centred, 5);

    wxBoxSizer* grid = GetThirdSection(_("Grid Names"));
    label(grid, _("Format for Quillet Next:"));
    option(grid, QUILLET_NEXT, _("Quillet Next"));
    label(grid, _("Use Short Forms of\nGrid Names on\nDot Sheets:"));
    option(grid, SHORT_FORMS, _("Use Short Forms"));
    m_resetGridNames = new myPropertiesButtonHalf(this, wxID_ANY, _("Reset Grid Names"));
    grid->Add(m_resetGridNames, 0, centred, 5);
    for (int n = 0; n < 12; ++n)
        for (int index : { n, n + 12 }) {
            grid->Add(new myStaticText(this, wxID_ANY, GridLabel(index) + ":"), 0, wxTOP, index < 12 ? 20 : 5);
            m_gridFields[index] = new CrvTextCtrl(this, ID_GRID_NAME_FIRST + index);
            m_gridFields[index]->SetToolTip(_("Enter the name to use for the ") + GridLabel(index));
            grid->Add(m_gridFields[index], 0, wxALL | wxALIGN_CENTER, 5);
        }

    LayoutSections();
    prv_Bind(true);

    pageView = DrillPanel::GetInstance();
    if (pageView) {
        viewHook = new DotSheetEventHandler(pageView, printout.get());
        pageView->PushEventHandler(viewHook);
        pageView->Refresh(true);
        pageView->Update();
    }
}

ToolPDSPanel::~ToolPDSPanel()
{
    prv_Bind(false);
    if (pageView && viewHook) {
        pageView->PopEventHandler(true);
        viewHook = nullptr;
        pageView->Refresh(true);
        pageView->Update();
    }
}

void ToolPDSPanel::prv_Bind(bool bind)
{
    const auto link = [bind, this](wxEvtHandler* control, wxEventType type, auto handler) {
        if (bind)
            control->Bind(wxEventTypeTag<wxCommandEvent>(type), handler, this);
        else
            control->Unbind(wxEventTypeTag<wxCommandEvent>(type), handler, this);
    };
    link(m_pageSlider, wxEVT_SLIDER, &ToolPDSPanel::OnSliderPage);
    link(m_fontSlider, wxEVT_SLIDER, &ToolPDSPanel::OnSliderFontSize);
    link(m_format, wxEVT_CHOICE, &ToolPDSPanel::OnChoiceFormat);
    link(m_performers, wxEVT_CHOICE, &ToolPDSPanel::OnChoicePerformers);
    for (mySkinCheckBox* box : m_options)
        link(box->GetCheckBox(), wxEVT_CHECKBOX, &ToolPDSPanel::OnCheckOption);
    link(m_print, wxEVT_BUTTON, &ToolPDSPanel::OnButtonPrint);
    link(m_savePdf, wxEVT_BUTTON, &ToolPDSPanel::OnButtonSavePdf);
    link(m_preview, wxEVT_BUTTON, &ToolPDSPanel::OnButtonPreview);
    link(m_resetGridNames, wxEVT_BUTTON, &ToolPDSPanel::OnButtonResetGridNames);
}

void ToolPDSPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    m_updating = true;
    GlobalSettings& settings = Settings();
    m_options[MERGE]->SetValue(settings.GetSkipHaltSubsets());
    m_format->SetSelection(settings.GetDotSheetFormat());
    m_options[ALL_BLACK]->SetValue(settings.GetDotSheetAllBlack());
    m_options[REAL_NAMES]->SetValue(settings.GetDotSheetRealNames());
    m_options[STEP_SIZE]->SetValue(settings.GetDotSheetStepSize());
    m_options[COLLOQUIAL]->SetValue(settings.GetDotSheetColloquialStepSize());
    m_options[COLLOQUIAL]->Enable(settings.GetDotSheetStepSize());
    m_options[EXPRESSIVE]->SetValue(settings.GetDotSheetExpressiveStepSize());
    m_options[EXPRESSIVE]->Enable(settings.GetDotSheetStepSize());
    m_options[REHEARSAL_MARK]->SetValue(settings.GetDotSheetRehearsalMark());

    const CountRange& range = crv::TimelineModel::GetInstance().GetCountRange();
    rangeBegin = range.GetStart();
    rangeEnd = range.GetEnd();
    printout->SetRange(rangeBegin, rangeEnd);
    printout->GetPageInfo(&firstPage, &lastPage, &fromPage, &toPage);
    prv_PageControls();

    auto& sets = DrillSetListSingleton::GetInstance();
    m_beginLabel->SetLabel(_("Set ") + sets.GetSetLabel(rangeBegin.GetSet(), rangeBegin.GetSubset()));
    m_endLabel->SetLabel(_("Set ") + sets.GetSetLabel(rangeEnd.GetSet(), rangeEnd.GetSubset()));
    m_performers->SetSelection(settings.GetDotSheetSelectedOnly() != 0 ? 1 : 0);
    m_options[QUILLET_NEXT]->SetValue(settings.GetDotSheetQuilletNext());
    m_options[SHORT_FORMS]->SetValue(settings.GetDotSheetShortGridNames());
    for (int i = 0; i < kGridNames; ++i)
        if (const wxString* name = settings.GetGridName(i); name && m_gridFields[i]->GetValue() != *name)
            m_gridFields[i]->ChangeValue(*name);
    m_updating = false;
    Refresh(false);
}

void ToolPDSPanel::prv_PageControls()
{
    const int pages = lastPage - firstPage + 1;
    m_pageCount->SetLabel(wxString::Format("/ %d", lastPage));
    m_pageSlider->SetMax(pages - 1);
    if (m_pageSlider->GetValue() >= pages || currentPage > lastPage) {
        currentPage = pages;
        m_pageSlider->SetValue(currentPage - 1);
        m_pageSpin->SetValue(currentPage);
        if (viewHook)
            viewHook->SetPage(currentPage);
    }
    m_pageSpin->SetMin(firstPage);
    m_pageSpin->SetMax(lastPage);
}

void ToolPDSPanel::prv_UpdatePrintout()
{
    printout->SetFontSize(fontSize);
    printout->GetPageInfo(&firstPage, &lastPage, &fromPage, &toPage);
    prv_PageControls();
    Refresh(true);
    Update();
    RefreshViews();
}

void ToolPDSPanel::prv_ShowPage(int page)
{
    currentPage = std::max(firstPage, std::min(page, lastPage));
    m_pageSlider->SetValue(currentPage - firstPage);
    m_pageSpin->SetValue(currentPage);
    if (viewHook)
        viewHook->SetPage(currentPage);
    RefreshViews();
    if (pageView)
        pageView->Refresh(false);
}

void ToolPDSPanel::OnSpinPage(wxSpinEvent&)
{
    prv_ShowPage(m_pageSpin->GetValue());
}

void ToolPDSPanel::OnSliderPage(wxCommandEvent&)
{
    prv_ShowPage(m_pageSlider->GetValue() + firstPage);
}

void ToolPDSPanel::OnSpinFontSize(wxSpinEvent&)
{
    fontSize = m_fontSpin->GetValue();
    m_fontSlider->SetValue(fontSize - 5);
    prv_UpdatePrintout();
}

void ToolPDSPanel::OnSliderFontSize(wxCommandEvent&)
{
    fontSize = m_fontSlider->GetValue() + 5;
    m_fontSpin->SetValue(fontSize);
    prv_UpdatePrintout();
}

void ToolPDSPanel::OnTextGridName(wxCommandEvent& event)
{
    if (m_updating)
        return;
    const int index = event.GetId() - ID_GRID_NAME_FIRST;
    if (wxString* name = Settings().GetGridName(index)) {
        *name = m_gridFields[index]->GetValue();
        Settings().Save();
    }
    RefreshViews();
}

void ToolPDSPanel::OnChoiceFormat(wxCommandEvent&)
{
    const int format = m_format->GetSelection();
    Settings().SetDotSheetFormat(format);
    Settings().Save();
    const bool sideBySide = format == 2 || format == 3;
    fontSize = sideBySide ? 9 : 12;
    m_fontSpin->SetValue(fontSize);
    m_fontSlider->SetValue(fontSize - 5);
    m_options[SHORT_FORMS]->Enable(!sideBySide);
    prv_UpdatePrintout();
    UpdateToolDisplay();
    RefreshViews();
}

void ToolPDSPanel::OnChoicePerformers(wxCommandEvent&)
{
    Settings().SetDotSheetSelectedOnly(m_performers->GetSelection() == 1 ? 1 : 0);
    Settings().Save();
    UpdateToolDisplay();
    RefreshViews();
}

void ToolPDSPanel::OnCheckOption(wxCommandEvent& event)
{
    GlobalSettings& settings = Settings();
    int index = -1;
    for (size_t i = 0; i < m_options.size(); ++i)
        if (event.GetEventObject() == m_options[i]->GetCheckBox())
            index = static_cast<int>(i);
    if (index < 0)
        return;
    const bool on = m_options[index]->GetValue();
    switch (index) {
    case ALL_BLACK:
        settings.SetDotSheetAllBlack(on);
        break;
    case REAL_NAMES:
        settings.SetDotSheetRealNames(on);
        break;
    case MERGE:
        settings.SetSkipHaltSubsets(on);
        break;
    case STEP_SIZE:
        settings.SetDotSheetStepSize(on);
        break;
    case COLLOQUIAL:
        settings.SetDotSheetColloquialStepSize(on);
        break;
    case EXPRESSIVE:
        settings.SetDotSheetExpressiveStepSize(on);
        break;
    case REHEARSAL_MARK:
        settings.SetDotSheetRehearsalMark(on);
        break;
    case QUILLET_NEXT:
        settings.SetDotSheetQuilletNext(on);
        break;
    case SHORT_FORMS:
        settings.SetDotSheetShortGridNames(on);
        break;
    }
    settings.Save();
    if (index != SHORT_FORMS)
        prv_UpdatePrintout();
    if (index == STEP_SIZE || index == QUILLET_NEXT || index == SHORT_FORMS)
        UpdateToolDisplay();
    if (index == QUILLET_NEXT || index == SHORT_FORMS)
        RefreshViews();
}

void ToolPDSPanel::OnButtonResetGridNames(wxCommandEvent&)
{
    Settings().ResetGridNames();
    UpdateToolDisplay();
    RefreshViews();
    Settings().Save();
}

wxString ToolPDSPanel::GetConfirmation(bool print) const
{
    int people = 0;
    int props = 0;
    printout->CountPerformers(people, props);
    const int total = people + props;
    const bool selected
        = Settings().GetDotSheetSelectedOnly() != 0 && PerformerListSingleton::GetInstance().GetSelectionCount() > 0;
    const wxString count
        = wxString::Format(selected ? (total == 1 ? _("%d SELECTED Performer") : _("%d SELECTED Performers"))
                                    : (total == 1 ? _("ALL %d Performer") : _("ALL %d Performers")),
            total);
    const wxString peopleText
        = people > 0 ? wxString::Format(people == 1 ? _("%d Person") : _("%d People"), people) : "";
    const wxString propsText = props > 0 ? wxString::Format(props == 1 ? _("%d Prop") : _("%d Props"), props) : "";
    const wxString detail = people > 0 && props > 0 ? wxString::Format(_("%s and %s"), peopleText, propsText)
        : people > 0                                ? peopleText
                                                    : propsText;
    const wxString format = print
        ? _("You are about to print a document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to %s.\n\nPress OK to "
            "continue or Cancel to stop.")
        : _("You are about to save a PDF document containing dot sheets for\n\n%s\n(%s)\n\nfrom\n%s to %s.\n\nPress OK "
            "to continue or Cancel to stop.");
    return wxString::Format(format, count, detail, m_beginLabel->GetLabel(), m_endLabel->GetLabel());
}

bool ToolPDSPanel::prv_ConfirmDotSheets(bool print)
{
    return crv::PrinterSeam::Get().Confirm(GetDrillFrame(), GetConfirmation(print), _("Corvanta"));
}

void ToolPDSPanel::OnButtonPrint(wxCommandEvent&)
{
    wxLogStatus("ToolPDSPanel::OnButtonPrint");
    if (!prv_ConfirmDotSheets(true)) {
        wxLogStatus("ToolPDSPanel::OnButtonPrint User canceled printing");
        UpdateToolDisplay();
        return;
    }
    DrillFrame* frame = GetDrillFrame();
    if (frame) {
        wxPrintDialogData& data = frame->GetPrintDialogData();
        data.SetFromPage(firstPage);
        data.SetToPage(lastPage);
        data.SetPrintData(Settings().GetPortraitPrintData());
        switch (crv::PrinterSeam::Get().Print(this, *printout, data)) {
        case crv::PrinterSeam::Result::Printed:
            Settings().SetPrintData(data.GetPrintData(), true);
            break;
        case crv::PrinterSeam::Result::Failed:
            crv::PrinterSeam::Get().ShowMessage(nullptr,
                _("There was a problem printing.") + "\n" + _("Perhaps your current printer is not set correctly"),
                _("Corvanta"));
            break;
        case crv::PrinterSeam::Result::Cancelled:
            break;
        }
    }
    UpdateToolDisplay();
}

void ToolPDSPanel::OnButtonSavePdf(wxCommandEvent&)
{
    wxLogStatus("ToolPDSPanel::OnButtonSavePdf");
    if (!prv_ConfirmDotSheets(false)) {
        wxLogStatus("ToolPDSPanel::OnButtonPrintPdf User canceled printing PDF");
        UpdateToolDisplay();
        return;
    }
    if (DrillFrame* frame = GetDrillFrame())
        crv::DrillPrintCommands::SaveDotSheetsPdf(this, *frame, *printout, firstPage, lastPage);
    UpdateToolDisplay();
}

void ToolPDSPanel::OnButtonPreview(wxCommandEvent&)
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->PreviewDotSheets(rangeBegin, rangeEnd);
}
