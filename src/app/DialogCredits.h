#pragma once
// The translator credits: one section per translated language, with a Close button.

#include "foundation/Codes.h"

#include <wx/dialog.h>

class SkinCloseButton;

class DialogCredits : public wxDialog {
public:
    DialogCredits(wxWindow* parent, wxWindowID id = crv::code::CMD_CREDITS,
        const wxString& title = wxGetTranslation("Corvanta Credits"), const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxSize(600, 400), long style = wxDEFAULT_DIALOG_STYLE);
    ~DialogCredits() override;

    void OnClose(wxCommandEvent& event);
    SkinCloseButton* GetCloseButton() const { return m_close; }

private:
    SkinCloseButton* m_close = nullptr;
};
