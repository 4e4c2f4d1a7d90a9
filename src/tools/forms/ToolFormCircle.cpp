#include "tools/forms/ToolFormCircle.h"

#include "forms/FormCircle.h"
#include "foundation/Codes.h"
#include "tools/forms/ToolFCPanel.h"

ToolFormCircle::ToolFormCircle()
    : ToolFormShape(crv::code::FORM_CIRCLE_TOOL, FORM_CIRCLE, "Circle Form")
{
    StartNewForm();
}

ToolPanel* ToolFormCircle::MakePanel(wxWindow* mainFrame)
{
    return new ToolFCPanel(mainFrame, this);
}

bool ToolFormCircle::OnLeftDown(VECTOR3& point)
{
    if (!IsCreating() || GetForm())
        return true;
    auto circle = std::make_shared<FormCircle>();
    prv_HoldNewForm(circle);
    circle->SetControlPoint(VECTOR2(point), FormCircle::CENTER);
    circle->SetControlPoint(VECTOR2(point), FormCircle::RADIUS);
    if (!prv_AddToCurrentSet(circle)) {
        prv_HoldNewForm(nullptr);
        return true;
    }
    circle->SetComplete(true);
    circle->SetInterval(circle->GetInterval());
    StopCreating();
    prv_RecordCreation(circle);
    prv_PickNewestForm();
    return true;
}
