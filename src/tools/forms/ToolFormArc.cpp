#include "tools/forms/ToolFormArc.h"

#include "model/DrillSetListSingleton.h"

#include "forms/FormArc.h"
#include "foundation/Codes.h"
#include "tools/forms/ToolFAPanel.h"

#include <wx/log.h>

ToolFormArc::ToolFormArc()
    : ToolFormShape(crv::code::FORM_ARC_TOOL, FORM_ARC, "Arc Form")
{
    StartNewForm();
}

ToolPanel* ToolFormArc::MakePanel(wxWindow* mainFrame)
{
    return new ToolFAPanel(mainFrame, this);
}

// The arc stays unfinished (the tool creating) until the release. Its creation is recorded for undo only then,
// so an arc that is discarded before the release leaves no undo step that would act on a form the drill lost.
bool ToolFormArc::OnLeftDown(VECTOR3& point)
{
    if (!IsCreating() || GetForm())
        return true;
    auto arc = std::make_shared<FormArc>();
    prv_HoldNewForm(arc);
    arc->SetCreating(true);
    const VECTOR2 p(point);
    arc->SetControlPoint(p, FormArc::END);
    arc->SetControlPoint(p, FormArc::START);
    arc->SetControlPoint(p, FormArc::CENTER);
    arc->SetControlPoint(p + VECTOR2(1.0f, 1.0f), FormArc::MIDDLE);
    arc->SetComplete(true);
    arc->Select(false);
    arc->SetInterval(arc->GetInterval());
    if (!prv_AddToCurrentSet(arc))
        prv_HoldNewForm(nullptr);
    return true;
}

void ToolFormArc::OnMouseMotion(VECTOR3 point)
{
    const std::shared_ptr<Form>& form = GetForm();
    if (!form) {
        wxLogError("ToolFormArc::OnMouseMotion form is not valid!");
        return;
    }
    form->MoveControlPoints(point.x, point.y, 3, { 0, 0, FormArc::END });
    DrillSetListSingleton::GetInstance().UpdateRotateWidget(true, true);
}

void ToolFormArc::OnLeftUp(VECTOR3 point)
{
    auto arc = std::dynamic_pointer_cast<FormArc>(GetForm());
    if (!arc || !IsCreating())
        return;
    arc->SetCreating(false);
    StopCreating();
    prv_RecordCreation(arc);
}
