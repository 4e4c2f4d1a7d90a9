#pragma once
// A block of controls a tool panel plugs into one of its sizers to show the set range the tool works on: the
// timeline's count range, as "From:" and "Until:" rows of "Set " and the set label (with the subset's suffix
// after the first subset). It reads the range and never changes it.

#include <wx/event.h>

class myPropertiesButtonHalf;
class myStaticText;
class wxSizer;
class wxWindow;

class PlugSetDisplay : public wxEvtHandler {
public:
    // The value texts before the first update (the spelling is the program's own).
    static constexpr const char* kPlaceholder = "Set: x  Subet: y";

    PlugSetDisplay() = default;
    PlugSetDisplay(wxWindow* window, wxSizer* sizer, bool fromRow, bool untilRow, bool arrowButtons);
    ~PlugSetDisplay() override;

    // Appends the asked rows to the sizer, in the order from, until, arrows, as children of the window.
    void Create(wxWindow* window, wxSizer* sizer, bool fromRow, bool untilRow, bool arrowButtons);
    // Shows the timeline's count range; a row not created is left out.
    void Update();

    // "Set " and the label of the set, with the subset's suffix after the first subset.
    static wxString RangeEndText(int set, int subset);

    myStaticText* GetStartText() const { return m_start; }
    myStaticText* GetEndText() const { return m_end; }

private:
    void prv_AddRow(
        wxWindow* window, wxSizer* sizer, const wxString& label, myStaticText*& labelText, myStaticText*& valueText);
    // The arrows do nothing; handling their clicks keeps them from reaching the panel.
    void OnButtonLeft(wxCommandEvent&) { }
    void OnButtonRight(wxCommandEvent&) { }

    myStaticText* m_fromLabel = nullptr;
    myStaticText* m_untilLabel = nullptr;
    myStaticText* m_start = nullptr;
    myStaticText* m_end = nullptr;
    myPropertiesButtonHalf* m_left = nullptr;
    myPropertiesButtonHalf* m_right = nullptr;
};
