#include "widgets/myStaticText.h"

#include "platform/skin/FittingFont.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(myStaticText, wxStaticText)
    EVT_PAINT(myStaticText::OnPaint)
    EVT_MOUSE_EVENTS(myStaticText::OnMouse)
    EVT_MAGNIFY(myStaticText::OnMouse)
wxEND_EVENT_TABLE()

myStaticText::myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
    const wxSize& size, long style, const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style | wxTRANSPARENT_WINDOW, name)
{
    InheritAttributes();
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 10));
    SetFont(font);
}

void myStaticText::SetLabel(const wxString& label)
{
    Freeze();
    m_fullLabel = label;
    wxStaticText::SetLabel(label);
    prv_Fit();
    Thaw();
    if (GetParent())
        GetParent()->Refresh(false);
}

void myStaticText::KeepWithin(int width, int smallest)
{
    if (m_keptWidth <= 0) {
        m_givenFont = GetFont();
        m_fullLabel = GetLabel();
    }
    m_keptWidth = width;
    m_smallest = smallest;
    SetMinSize(wxSize(width, -1));
    prv_Fit();
    Refresh();
}

bool myStaticText::SetFont(const wxFont& font)
{
    if (m_keptWidth <= 0)
        return wxStaticText::SetFont(font);
    m_givenFont = font;
    prv_Fit();
    return true;
}

void myStaticText::prv_Fit()
{
    if (m_keptWidth <= 0)
        return;
    wxClientDC dc(this);
    const wxArrayString lines = SplitLines(m_fullLabel);
    const wxFont fitted = crv::FitFontToWidth(dc, m_givenFont, lines, m_keptWidth, m_smallest);
    if (fitted != GetFont())
        wxStaticText::SetFont(fitted);
    // Too wide even so: the runs of spaces that set its parts apart give way first.
    wxString shown = m_fullLabel;
    if (crv::WidestLine(dc, fitted, lines) > m_keptWidth)
        while (shown.Replace("   ", "  ") > 0) { }
    if (shown != wxStaticText::GetLabel())
        wxStaticText::SetLabel(shown);
    // The toolkit sizes a text to its label (and face) anew.
    if (GetSize().x != m_keptWidth)
        SetSize(m_keptWidth, GetSize().y);
}

wxArrayString myStaticText::SplitLines(const wxString& label)
{
    wxArrayString lines;
    wxString rest = label;
    while (!rest.empty()) {
        const int nl = rest.Find('\n');
        if (nl == wxNOT_FOUND) {
            lines.Add(rest);
            rest.clear();
        } else {
            lines.Add(nl == 0 ? wxString(" ") : rest.Left(nl));
            rest = rest.Mid(nl + 1);
        }
    }
    return lines;
}

int myStaticText::LineX(long style, int clientWidth, int lineWidth)
{
    if (style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL))
        return (clientWidth - lineWidth) / 2;
    if (style & wxALIGN_RIGHT)
        return clientWidth - lineWidth;
    return 0;
}

void myStaticText::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(192, 192, 192));
    const wxSize client = GetClientSize();
    dc.DestroyClippingRegion();
    dc.SetClippingRegion(0, 0, client.GetWidth(), client.GetHeight());
    int y = 0;
    for (const wxString& line : SplitLines(GetLabel())) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(line, &w, &h);
        dc.DrawText(line, LineX(GetWindowStyleFlag(), client.GetWidth(), w), y);
        y += h;
    }
}

// Only y is moved into the parent's coordinates: the panels scroll by y alone.
void myStaticText::OnMouse(wxMouseEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        wxMouseEvent copy(event);
        copy.m_y += GetPosition().y;
        copy.SetEventObject(this);
        parent->GetEventHandler()->QueueEvent(copy.Clone());
    }
    event.Skip();
}
