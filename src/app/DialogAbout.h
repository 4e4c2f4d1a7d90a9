#pragma once
// The about box: product, maker and version over the program's about background, with a Close button.

#include <wx/bitmap.h>
#include <wx/dialog.h>

class SkinCloseButton;

class DialogAbout : public wxDialog {
public:
    DialogAbout(wxWindow* parent, wxWindowID id = wxID_ABOUT,
        const wxString& title = wxGetTranslation("About Corvanta"), const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxSize(460, 228), long style = wxDEFAULT_DIALOG_STYLE);
    ~DialogAbout() override;

    void OnPaint(wxPaintEvent& event);
    void OnClose(wxCommandEvent& event);
    SkinCloseButton* GetCloseButton() const { return m_close; }

private:
    wxBitmap m_background;
    SkinCloseButton* m_close = nullptr;
};
