#include "app/DialogAbout.h"

#include "app/Corvanta.h"
#include "app/SkinCloseButton.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

DialogAbout::DialogAbout(
    wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    {
        wxLogNull quiet;
        wxImage image("bitmaps/Interface/AboutBG.gif", wxBITMAP_TYPE_GIF);
        if (image.IsOk())
            m_background = wxBitmap(image);
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The background picture is dark: the texts, which inherit this, are drawn light on it.
    SetForegroundColour(wxColour(230, 235, 245));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto text = [this](const wxString& label) {
        // Labels have no window of their own here, so they show the painted background.
        return new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    };
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    sizer->Add(text(_("Corvanta")), 0, centred, 2);
    sizer->Add(text(_("Presented by Tarn Software")), 0, centred, 2);
    sizer->AddStretchSpacer(1);
    sizer->Add(text("Version " + Corvanta::ProgramVersion()), 0, centred, 2);
    sizer->AddStretchSpacer(1);
    sizer->Add(text(_("Visit us online at:")), 0, centred, 2);
    sizer->Add(text(_("the Corvanta project")), 0, centred, 2);
    sizer->Add(text(_("Corvanta uses the following open source libraries:")), 0, wxALL | wxALIGN_LEFT, 2);
    sizer->Add(text(_("wxWidgets, wxSkin, Cal3D and Boost")), 0, wxALL | wxALIGN_LEFT, 2);
    m_close = new SkinCloseButton(this, wxID_ANY, _("Close"));
    sizer->Add(m_close, 0, wxALL | wxALIGN_LEFT, 2);
    SetSizer(sizer);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    m_close->Bind(wxEVT_BUTTON, &DialogAbout::OnClose, this);
    // The skinned Close button takes no keys, so Escape is caught here.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndModal(wxID_OK);
        else
            event.Skip();
    });
}

DialogAbout::~DialogAbout()
{
    Unbind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    m_close->Unbind(wxEVT_BUTTON, &DialogAbout::OnClose, this);
}

void DialogAbout::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxSize client = GetClientSize();
    if (m_background.IsOk() && client.x > 0 && client.y > 0) {
        const wxImage scaled = m_background.ConvertToImage().Scale(client.x, client.y, wxIMAGE_QUALITY_NORMAL);
        dc.DrawBitmap(wxBitmap(scaled), 0, 0, false);
    }
}

void DialogAbout::OnClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
