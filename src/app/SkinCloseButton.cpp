#include "app/SkinCloseButton.h"

#include <wx/log.h>

namespace {
wxImage ReadGif(const wxString& path)
{
    wxLogNull quiet;
    return wxImage(path, wxBITMAP_TYPE_GIF);
}
} // namespace

SkinCloseButton::SkinCloseButton(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxSkinButton(parent, id, label, wxDefaultPosition, wxSize(132, 18), wxBORDER_NONE, "wxSkinButton")
{
    const wxImage normal = ReadGif("bitmaps/Interface/Button_off.gif");
    SetNormalImage(normal);
    SetPressedImage(ReadGif("bitmaps/Interface/Button_clickon.gif"));
    SetOverImage(ReadGif("bitmaps/Interface/Button_over.gif"));
    SetDisabledImage(ReadGif("bitmaps/Interface/Button_disabled.gif"));
    SetShape(normal);
    SetMinSize(wxSize(132, 18));
}
