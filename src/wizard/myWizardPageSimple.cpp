#include "wizard/myWizardPageSimple.h"

#include "files/FileDialogs.h"
#include "widgets/SkinImageSingleton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "wizard/Wizard.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/pen.h>
#include <wx/sizer.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(myWizardPageSimple, wxWizardPageSimple)
    EVT_PAINT(myWizardPageSimple::prv_Paint)
wxEND_EVENT_TABLE()

myWizardPageSimple::myWizardPageSimple(
    wxWizard* parent, wxWizardPage* prev, wxWizardPage* next, const wxBitmap& bitmap, bool withInstructions)
    : wxWizardPageSimple(parent, prev, next, bitmap)
{
    if (withInstructions) {
        m_instructions = new myStaticText(this, wxID_ANY, "Put \nMultiLine \nInstructions \nHere", wxDefaultPosition,
            wxSize(275, 60), wxTRANSPARENT_WINDOW, "staticText");
        wxFont font = GetFont();
        font.SetPointSize(8);
        m_instructions->SetFont(font);
    }
}

void myWizardPageSimple::CreateButtons(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (m_instructions) {
        // The page has set its instructions by now: the text keeps its lines whole.
        wxSize size = m_instructions->GetBestSize();
        size.IncTo(wxSize(275, 60));
        m_instructions->SetMinSize(size);
        row->Add(m_instructions, 0, wxALL, 5);
    }
    m_back = new myPropertiesButtonHalf(this, ID_BACK, _("< Back"), wxDefaultPosition, 0, "wxSkinButton");
    m_next = new myPropertiesButtonHalf(this, ID_NEXT, _("Next >"), wxDefaultPosition, 0, "wxSkinButton");
    m_cancel = new myPropertiesButtonHalf(this, ID_CANCEL, _("Cancel"), wxDefaultPosition, 0, "wxSkinButton");
    for (wxWindow* button :
        { static_cast<wxWindow*>(m_back), static_cast<wxWindow*>(m_next), static_cast<wxWindow*>(m_cancel) })
        buttons->Add(button, 0, wxTOP | wxBOTTOM, 5);
    column->Add(0, 0, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    row->Add(column, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
}

void myWizardPageSimple::DrawBackground(wxDC& dc)
{
    const wxBitmap& background = SkinImageSingleton::GetInstance()->wizardBackground;
    dc.DrawBitmap(background, 0, 0, false);
    // A page laid out larger than the bitmap (fonts differ between systems) continues in the bitmap's edge colours:
    // every column of the bitmap is the same, so it repeats to the right, and its last row goes on below.
    const wxSize size = GetClientSize();
    if (!background.IsOk())
        return;
    for (int x = background.GetWidth(); x < size.x; x += background.GetWidth())
        dc.DrawBitmap(background, x, 0, false);
    if (size.y > background.GetHeight()) {
        const wxImage image = background.ConvertToImage();
        const int y = image.GetHeight() - 1;
        const wxColour edge(image.GetRed(0, y), image.GetGreen(0, y), image.GetBlue(0, y));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(edge));
        dc.DrawRectangle(0, background.GetHeight(), size.x, size.y - background.GetHeight());
    }
}

void myWizardPageSimple::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawBackground(dc);
}

// Below 12 pixels (the toolkit rounds 11 down to a 10-pixel face) a bold face runs a colon's two dots into one
// mark: bold labels take at least that height.
wxFont myWizardPageSimple::PixelFont(int pixels, bool italic, bool bold, bool underlined)
{
    constexpr int kSmallestBoldPixels = 12;
    if (bold)
        pixels = std::max(pixels, kSmallestBoldPixels);
    return wxFont(wxSize(0, pixels), wxFONTFAMILY_SWISS, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
        bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underlined);
}

Wizard* myWizardPageSimple::GetOwnerWizard() const
{
    return dynamic_cast<Wizard*>(GetParent());
}

NewDrillWizardSelections* myWizardPageSimple::GetSelections() const
{
    Wizard* wizard = GetOwnerWizard();
    return wizard ? wizard->GetSelections() : nullptr;
}

void myWizardPageSimple::Tell(const wxString& text)
{
    crv::FileDialogs::Get().ShowMessage(text, _("Message"));
}
