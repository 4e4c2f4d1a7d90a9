#pragma once
// The revert tool's panel: the target (stepped with the arrows, and the start of the timeline's count range,
// whose end stays locked on the current subset), "Skip Over" or "Step Through", and "Perform Revert".

#include "widgets/ToolPanel.h"

class myPropertiesButton;
class mySkinRadioButton;
class myStaticText;

class ToolRPanel : public ToolPanel {
public:
    enum { ID_SKIP_OVER = 30, ID_STEP_THROUGH = 31, ID_NEXT = 1013, ID_PREVIOUS = 1014, ID_PERFORM = 5100 };

    explicit ToolRPanel(wxWindow* mainFrame);
    ~ToolRPanel() override;

    void UpdateToolDisplay() override;

    int GetTargetSet() const { return m_targetSet; }
    int GetTargetSubset() const { return m_targetSubset; }
    myStaticText* GetTargetText() const { return m_target; }
    mySkinRadioButton* GetSkipOverRadio() const { return m_skipOver; }
    mySkinRadioButton* GetStepThroughRadio() const { return m_stepThrough; }
    myPropertiesButton* GetPerformButton() const { return m_perform; }

    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnButtonRevertOk(wxCommandEvent& event);

private:
    void prv_SetTarget(int set, int subset);

    myStaticText* m_target = nullptr;
    mySkinRadioButton* m_skipOver = nullptr;
    mySkinRadioButton* m_stepThrough = nullptr;
    myPropertiesButton* m_perform = nullptr;
    int m_targetSet = 1;
    int m_targetSubset = 0;

    wxDECLARE_EVENT_TABLE();
};
