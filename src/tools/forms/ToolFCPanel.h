#pragma once
// The circle form tool's panel: number of dots, interval (paces) and radius (feet) with their three locks and the
// number of sides, then the shared form buttons and ordering controls.

#include "tools/forms/ToolFormPanel.h"

class ToolFormCircle;

class ToolFCPanel : public ToolFormPanel {
public:
    ToolFCPanel(wxWindow* parent, ToolFormCircle* owner);

    void OnNumberOfDots();
    void OnInterval();
    void OnRadius();
    void OnNumberOfSides();
    void OnLockDots();
    void OnLockInterval();
    void OnLockRadius();

private:
    void prv_ShowForm(Form& form) override;

    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    mySpinCtrlFloat* m_radius = nullptr;
    mySpinCtrl* m_sides = nullptr;
};
