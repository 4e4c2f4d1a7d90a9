#pragma once
// The modal question before a file is overwritten: ends with wxID_YES, wxID_NO or wxID_YESTOALL.

#include <wx/dialog.h>

class DialogOverwrite : public wxDialog {
public:
    DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id = wxID_ANY,
        const wxString& title = wxGetTranslation("Overwrite?"),
        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxCENTRE,
        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(423, 146));
    ~DialogOverwrite() override;

    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnYesToAll(wxCommandEvent& event);

    wxWindow* GetYesButton() const { return m_yes; }
    wxWindow* GetNoButton() const { return m_no; }
    wxWindow* GetYesToAllButton() const { return m_yesToAll; }

private:
    wxWindow* m_yes = nullptr;
    wxWindow* m_no = nullptr;
    wxWindow* m_yesToAll = nullptr;
};
