#pragma once
// The rotate path tool's panel: the rotation angle in whole degrees and "Perform Rotation". Enabled only while
// the tool previews a rotation.

#include "widgets/ToolPanel.h"

class ToolRotatePath;
class myPropertiesButton;
class mySpinCtrl;
class wxSpinEvent;

class ToolRPPanel : public ToolPanel {
public:
    enum { ID_ROTATION = 917, ID_PERFORM = 1072 };

    ToolRPPanel(wxWindow* mainFrame, ToolRotatePath* tool);

    void UpdateToolDisplay() override;
    mySpinCtrl* GetRotationSpin() const { return m_rotation; }
    myPropertiesButton* GetPerformButton() const { return m_perform; }

    void OnButtonPerformRotation(wxCommandEvent& event);
    void OnSpinRotation(wxSpinEvent& event);
    void OnTextEnterRotation(wxCommandEvent& event);

private:
    void prv_ApplySpin();

    ToolRotatePath* m_tool;
    mySpinCtrl* m_rotation = nullptr;
    myPropertiesButton* m_perform = nullptr;

    wxDECLARE_EVENT_TABLE();
};
