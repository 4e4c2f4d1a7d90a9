#include "tools/forms/ToolFormLine.h"

#include "forms/FormLine.h"
#include "foundation/Codes.h"
#include "tools/forms/ToolFLPanel.h"

ToolFormLine::ToolFormLine()
    : ToolFormShape(crv::code::FORM_LINE_TOOL, FORM_LINE, "Line Form")
{
    StartNewForm();
}

ToolPanel* ToolFormLine::MakePanel(wxWindow* mainFrame)
{
    return new ToolFLPanel(mainFrame, this);
}

bool ToolFormLine::OnLeftDown(VECTOR3& point)
{
    if (!IsCreating() || GetForm())
        return true;
    auto line = std::make_shared<FormLine>();
    prv_HoldNewForm(line);
    line->SetEndPoint(VECTOR2(point), 0);
    line->SetEndPoint(VECTOR2(point), 1);
    line->SetComplete(true);
    line->SetInterval(line->GetInterval());
    if (!prv_AddToCurrentSet(line)) {
        prv_HoldNewForm(nullptr);
        return true;
    }
    StopCreating();
    prv_RecordCreation(line);
    prv_PickNewestForm();
    return true;
}
