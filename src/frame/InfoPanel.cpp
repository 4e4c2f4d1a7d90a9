#include "frame/InfoPanel.h"

#include "model/DrillSetListSingleton.h"
#include "model/PerformerListSingleton.h"
#include "widgets/myStaticText.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
constexpr long kTransparent = wxTRANSPARENT_WINDOW;
constexpr long kCentred = wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL;

// The skinned texts' small tool-panel size is too small for read-outs that are glanced at while working: at it
// a colon draws as a dot. The read-outs take a size that reads, the two on the time backdrop a narrow face.
constexpr int kReadoutPixels = 12;
constexpr int kBackdropPixels = 12;
// The time backdrop's picture is drawn at (5, 75), at least its own 120 wide and otherwise as wide as the pane;
// the two texts over it stay inside its frame, 4 from each side. Its rounded ends are kept, its middle stretched.
const wxPoint kBackdropAt(5, 75);
constexpr int kBackdropWidth = 120;
constexpr int kBackdropEnd = 12;
constexpr int kBackdropTextInset = 4;

void MakeReadable(myStaticText* text)
{
    wxFont font = text->GetFont();
    font.SetPixelSize(wxSize(0, kReadoutPixels));
    text->SetFont(font);
}

void MakeWhiteBold(myStaticText* text)
{
    text->SetForegroundColour(*wxWHITE);
    wxFont font = text->GetFont();
    font.SetWeight(wxFONTWEIGHT_BOLD);
    font.SetPixelSize(wxSize(0, kBackdropPixels));
    wxFont narrow = font;
    if (narrow.SetFaceName("DejaVu Sans Condensed"))
        font = narrow;
    text->SetFont(font);
}
} // namespace

InfoPanel::InfoPanel(wxWindow* parent)
    : ToolPanel(parent, false)
{
    // Light read-outs on the panel's dark background; the labels inherit it.
    SetForegroundColour(wxColour(214, 222, 232));
    m_timePanel.LoadFile("bitmaps/Interface/TimePanelBKG.bmp", wxBITMAP_TYPE_BMP);
    const auto text
        = [this](const wxString& label, const wxPoint& pos, const wxSize& size, long style, const wxString& name) {
              return new myStaticText(this, wxID_ANY, label, pos, size, style, name);
          };
    const wxString spaces(' ', 10);
    m_texts[HORIZONTAL] = text(
        _("Horz Position") + spaces, wxDefaultPosition, wxDefaultSize, kTransparent | wxST_NO_AUTORESIZE, "staticText");
    m_texts[VERTICAL] = text(
        _("Vert Position") + spaces, wxDefaultPosition, wxDefaultSize, kTransparent | wxST_NO_AUTORESIZE, "staticText");
    auto* positions = new wxBoxSizer(wxVERTICAL);
    positions->Add(m_texts[HORIZONTAL], 0, wxEXPAND);
    positions->Add(m_texts[VERTICAL], 0, wxEXPAND);
    m_texts[SELECTION] = text(_("# Selected: "), wxDefaultPosition, wxDefaultSize, kTransparent, "staticText");
    m_texts[LARGEST_STEP] = text(_("Largest Pace: "), wxDefaultPosition, wxDefaultSize, kTransparent, "staticText");
    m_texts[ANGLE] = text(_("Angle: 0"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, "rotateAndExpandTxt");
    for (Readout r : { HORIZONTAL, VERTICAL, SELECTION, LARGEST_STEP, ANGLE })
        MakeReadable(m_texts[r]);
    m_texts[TEMPO]
        = text(wxString("00:00:00     ") + _("Tempo:") + "0", wxPoint(9, 77), wxDefaultSize, kCentred, "tempoTxt");
    m_texts[SET_COUNT] = text(_("Set:") + " 1           " + _("Count:") + " 0", wxPoint(9, 92),
        wxSize(kBackdropWidth - 2 * kBackdropTextInset, 32), kCentred, "setTxt");
    for (Readout r : { TEMPO, SET_COUNT })
        MakeWhiteBold(m_texts[r]);

    wxSizer* content = GetSizer()->GetItem(size_t(0))->GetSizer();
    content->Add(m_texts[SELECTION], 0, wxALL, 1);
    content->Add(m_texts[LARGEST_STEP], 0, wxBOTTOM, 1);
    content->Add(positions, 0, wxALIGN_LEFT);
    content->Add(m_texts[ANGLE], 0, wxALL, 1);
    Layout();
    prv_FitBackdrop();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        prv_FitBackdrop();
        event.Skip();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // The selection changes in many places and the paths with every edit: the count and the largest step
        // are brought up to date where they are shown. During playback every new count writes them.
        PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
        if (!performers.IsPlaying())
            performers.WriteSelectionReadouts();
        UpdateReadouts();
        event.Skip();
    });
}

void InfoPanel::prv_Set(Readout which, const wxString& text)
{
    // Compared with what was written, not with what is shown: a kept-width text may show it shortened.
    if (text.empty() || m_written[which] == text)
        return;
    m_written[which] = text;
    m_texts[which]->SetLabel(text);
}

wxRect InfoPanel::GetBackdropRect() const
{
    return wxRect(kBackdropAt, wxSize(m_backdropWidth, m_timePanel.IsOk() ? m_timePanel.GetHeight() : 50));
}

void InfoPanel::prv_FitBackdrop()
{
    const int width = std::max(kBackdropWidth, GetClientSize().x - 2 * kBackdropAt.x);
    if (width == m_backdropWidth)
        return;
    m_backdropWidth = width;
    m_backdrop = wxBitmap();
    if (m_timePanel.IsOk() && m_timePanel.GetWidth() > 2 * kBackdropEnd) {
        const wxImage picture = m_timePanel.ConvertToImage();
        const int w = picture.GetWidth(), h = picture.GetHeight();
        wxImage wide(width, h);
        wide.Paste(picture.GetSubImage(wxRect(0, 0, kBackdropEnd, h)), 0, 0);
        wide.Paste(picture.GetSubImage(wxRect(kBackdropEnd, 0, w - 2 * kBackdropEnd, h))
                       .Scale(width - 2 * kBackdropEnd, h, wxIMAGE_QUALITY_NORMAL),
            kBackdropEnd, 0);
        wide.Paste(picture.GetSubImage(wxRect(w - kBackdropEnd, 0, kBackdropEnd, h)), width - kBackdropEnd, 0);
        m_backdrop = wxBitmap(wide);
    }
    for (Readout r : { TEMPO, SET_COUNT })
        m_texts[r]->KeepWithin(width - 2 * kBackdropTextInset, kBackdropPixels);
    Refresh(false);
}

void InfoPanel::UpdateReadouts()
{
    const DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    prv_Set(HORIZONTAL, sets.GetMousePositionInfo(false));
    prv_Set(VERTICAL, sets.GetMousePositionInfo(true));
    prv_Set(SELECTION, sets.GetSelectionInfo());
    prv_Set(LARGEST_STEP, sets.GetLargestStepInfo());
    prv_Set(ANGLE, sets.GetRotationInfo());
    prv_Set(TEMPO, sets.GetTempoInfo());
    prv_Set(SET_COUNT, sets.GetSetCountInfo());
}

void InfoPanel::OnPaint(wxPaintEvent& /*event*/)
{
    wxBufferedPaintDC dc(this);
    PaintBackground(dc);
    if (m_backdrop.IsOk())
        dc.DrawBitmap(m_backdrop, kBackdropAt, false);
    else if (m_timePanel.IsOk())
        dc.DrawBitmap(m_timePanel, kBackdropAt, false);
}
