#pragma once
// The line form tool's panel: number of dots, interval (paces) and length (feet) with their three locks, then
// the shared form buttons and ordering controls.

#include "tools/forms/ToolFormPanel.h"

class FormLine;
class ToolFormLine;

class ToolFLPanel : public ToolFormPanel {
public:
    ToolFLPanel(wxWindow* parent, ToolFormLine* owner);

    void OnNumberOfDots();
    void OnInterval();
    void OnLength();
    void OnLockDots();
    void OnLockInterval();
    void OnLockLength();

private:
    void prv_ShowForm(Form& form) override;

    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    mySpinCtrlFloat* m_length = nullptr;
};
