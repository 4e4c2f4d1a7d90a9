#pragma once
// A bitmap toggle button that starts blank; its users give it images afterwards, usually through LoadImages.

#include <wx/tglbtn.h>

class myToggleButton : public wxBitmapToggleButton {
public:
    myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator,
        const wxString& name = wxCheckBoxNameStr);

    // Normal (also disabled), pressed and hover bitmaps from the first three files, format taken from the contents;
    // a file that cannot be read leaves its bitmap empty. The last three names are accepted and not used.
    void LoadImages(const wxString& name1, const wxString& name2, const wxString& name3, const wxString& name4,
        const wxString& name5, const wxString& name6);

    // A file read as an image, or an empty bitmap when it cannot be read.
    static wxBitmap ReadBitmap(const wxString& path);
};
