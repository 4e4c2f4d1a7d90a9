#pragma once
// The arc form tool's panel: number of dots and interval (paces) with their two locks and the number of sides,
// then the shared form buttons (with a button that converts the arc to a line) and ordering controls.

#include "tools/forms/ToolFormPanel.h"

class ToolFormArc;

class ToolFAPanel : public ToolFormPanel {
public:
    enum { ID_CONVERT_FORM = 3003 };
    ToolFAPanel(wxWindow* parent, ToolFormArc* owner);

    void OnNumberOfDots();
    void OnInterval();
    void OnNumberOfSides();
    void OnLockDots();
    void OnLockInterval();
    void OnConvertForm();

private:
    void prv_ShowForm(Form& form) override;

    mySpinCtrl* m_dots = nullptr;
    mySpinCtrlFloat* m_interval = nullptr;
    mySpinCtrl* m_sides = nullptr;
};
