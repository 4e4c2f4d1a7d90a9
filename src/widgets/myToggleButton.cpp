#include "widgets/myToggleButton.h"

#include <wx/image.h>

namespace {
wxBitmap Blank()
{
    wxImage pixel(1, 1);
    return wxBitmap(pixel);
}
} // namespace

myToggleButton::myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
    const wxValidator&, const wxString&)
    : wxBitmapToggleButton(parent, id, Blank(), pos, size, style, wxDefaultValidator, wxCheckBoxNameStr)
{
}

wxBitmap myToggleButton::ReadBitmap(const wxString& path)
{
    const wxImage image(path, wxBITMAP_TYPE_ANY);
    // A bitmap cannot be made from an image that failed to load (the toolkit has logged why).
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

void myToggleButton::LoadImages(const wxString& name1, const wxString& name2, const wxString& name3, const wxString&,
    const wxString&, const wxString&)
{
    const wxBitmap normal = ReadBitmap(name1);
    SetBitmapLabel(normal);
    SetBitmapPosition(wxLEFT);
    SetBitmapPressed(ReadBitmap(name2));
    SetBitmapCurrent(ReadBitmap(name3));
    SetBitmapDisabled(normal);
}
