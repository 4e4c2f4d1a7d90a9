#include "widgets/myToggleButton2State.h"

namespace {
// A file that cannot be read leaves the image empty; the toolkit logs the failed read.
wxImage ReadImage(const wxString& path)
{
    return wxImage(path, wxBITMAP_TYPE_ANY);
}

wxBitmap ToBitmap(const wxImage& image)
{
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
} // namespace

wxBEGIN_EVENT_TABLE(myToggleButton2State, wxBitmapToggleButton)
    EVT_TOGGLEBUTTON(wxID_ANY, myToggleButton2State::OnToggle)
wxEND_EVENT_TABLE()

myToggleButton2State::myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
    const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxBitmapToggleButton(parent, id, bitmap, pos, size, style, validator, name)
{
}

void myToggleButton2State::LoadStateImages(const wxString& onBase, const wxString& offBase)
{
    const wxString suffixes[LOOK_COUNT] = { "_off", "_over", "_click" };
    for (int look = 0; look < LOOK_COUNT; ++look) {
        m_on[look] = ReadImage(onBase + suffixes[look] + ".gif");
        m_off[look] = ReadImage(offBase + suffixes[look] + ".gif");
    }
    prv_Install(m_off);
}

void myToggleButton2State::SetValue(bool state)
{
    m_state = state;
    prv_Install(state ? m_on : m_off);
}

void myToggleButton2State::OnToggle(wxCommandEvent& event)
{
    SetValue(!m_state);
    // The parent's handler runs after the images have changed.
    event.Skip();
}

void myToggleButton2State::prv_Install(const std::array<wxImage, LOOK_COUNT>& set)
{
    SetBitmapLabel(ToBitmap(set[LOOK_NORMAL]));
    SetBitmapPosition(wxLEFT);
    SetBitmapCurrent(ToBitmap(set[LOOK_HOVER]));
    SetBitmapPressed(ToBitmap(set[LOOK_PRESSED]));
}
