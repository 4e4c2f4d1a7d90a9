#pragma once
// The base of the form tools (and of the follow-the-leader tool): a tool that may be waiting to create a form by
// the next left press in the field view. The creating flag and the tool's click flag are always set and cleared
// together, so the field view hands presses to the tool exactly while it is creating.

#include "tools/framework/Tool.h"

class ToolForm : public Tool {
public:
    explicit ToolForm(bool creating);
    ~ToolForm() override;

    bool IsCreating() const { return m_creating; }
    void StartCreating();
    void StopCreating();
    // Drops the tool's current form; the base holds none.
    virtual void ResetForm() { }

    // A form tool answers false unless it creates on the press, and ignores drags and releases of its own.
    bool OnLeftDown(VECTOR3& point) override { return false; }
    void OnMouseMotion(VECTOR3 point) override { }
    void OnLeftUp(VECTOR3 point) override { }

private:
    bool m_creating;
};
