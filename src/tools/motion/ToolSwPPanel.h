#pragma once
// The switch performers panel: "From:" the current subset "Until:" a subset stepped with the arrows (the end of
// the timeline's count range, whose start stays locked on the current subset), the rotation and "Perform
// Switch".

#include "widgets/ToolPanel.h"

class myPropertiesButton;
class mySpinCtrl;
class myStaticText;

class ToolSwPPanel : public ToolPanel {
public:
    enum { ID_ROTATION = 917, ID_NEXT = 1013, ID_PREVIOUS = 1014, ID_PERFORM = 5100 };

    explicit ToolSwPPanel(wxWindow* mainFrame);
    ~ToolSwPPanel() override;

    void UpdateToolDisplay() override;

    int GetUntilSet() const { return m_untilSet; }
    int GetUntilSubset() const { return m_untilSubset; }
    myStaticText* GetFromText() const { return m_from; }
    myStaticText* GetUntilText() const { return m_until; }
    mySpinCtrl* GetRotationSpin() const { return m_rotation; }
    myPropertiesButton* GetPerformButton() const { return m_perform; }

    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnButtonSwitch(wxCommandEvent& event);

private:
    void prv_SetUntil(int set, int subset);

    myStaticText* m_from = nullptr;
    myStaticText* m_until = nullptr;
    mySpinCtrl* m_rotation = nullptr;
    myPropertiesButton* m_perform = nullptr;
    int m_untilSet = 1;
    int m_untilSubset = 0;

    wxDECLARE_EVENT_TABLE();
};
