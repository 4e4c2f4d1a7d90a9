#pragma once
// Asks whether the log of a run that went wrong may be sent to the maker; its check box stops further questions.

#include <wx/dialog.h>

#include <functional>

class wxCheckBox;

class DialogAskToSendLog : public wxDialog {
public:
    enum { RESULT_SEND = 0, RESULT_DONT_SEND = 1 };

    // previousRun: the previous run did not close properly (otherwise the program is about to close after an error).
    DialogAskToSendLog(wxWindow* parent, bool previousRun, wxWindowID id, const wxString& title, const wxPoint& pos,
        const wxSize& size, long style);
    ~DialogAskToSendLog() override;

    void OnDoNotAskAgain(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event);
    void OnDontSend(wxCommandEvent& event);

    // Shows the question modally; RESULT_SEND only when the user chose "Send". Tests replace the question.
    static int Ask(wxWindow* parent, bool previousRun);
    static std::function<int(wxWindow*, bool)>& AskHook();

private:
    wxCheckBox* m_doNotAsk = nullptr;
};
