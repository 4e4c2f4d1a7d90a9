#include "tools/forms/ToolFormBezier.h"

#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "foundation/VectorFunctions.h"
#include "frame/DrillFrame.h"
#include "frame/KeyHintSingleton.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "tools/forms/BezierPanelRules.h"
#include "tools/forms/ToolBezPanel.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>

ToolFormBezier::ToolFormBezier()
    : ToolFormShape(crv::code::FORM_BEZIER_TOOL, FORM_BEZIER, "Multi-Curve")
{
    KeyHintSingleton::GetInstance()->SetToolContext("Multi-Curve Form");
}

// The base's destructor would reach only its own SetForm: an unfinished curve must go here.
ToolFormBezier::~ToolFormBezier()
{
    SetForm(nullptr);
}

ToolPanel* ToolFormBezier::MakePanel(wxWindow* mainFrame)
{
    return new ToolBezPanel(mainFrame, this);
}

ToolBezPanel* ToolFormBezier::GetBezPanel() const
{
    return dynamic_cast<ToolBezPanel*>(GetPanel());
}

FormBezier* ToolFormBezier::GetCurve() const
{
    return dynamic_cast<FormBezier*>(GetForm().get());
}

void ToolFormBezier::SetFinishButton(bool settingPoints)
{
    if (ToolBezPanel* panel = GetBezPanel())
        panel->ShowFinishButton(settingPoints);
}

void ToolFormBezier::StartNewForm()
{
    if (IsCreating())
        FinishSettingPoints();
    auto curve = std::make_shared<FormBezier>(3.0f);
    // The form that was current is only let go: it stays in the drill as it is.
    prv_HoldNewForm(curve);
    // Selecting the curve hands it back to this tool (already the current one) and shows it in the panel.
    curve->Select(true);
    if (GetForm() != curve)
        prv_HoldNewForm(curve);
    StartCreating();
    SetFinishButton(true);
    KeyHintSingleton::GetInstance()->SetToolContext("Multi-Curve");
}

bool ToolFormBezier::OnLeftDown(VECTOR3& point)
{
    FormBezier* curve = GetCurve();
    if (!IsCreating() || !curve)
        return true;
    DebugPrintVector3("CONTROL POINT", point);
    curve->AddNode(point);
    Bezier& path = *curve->GetBezier();
    // The curve joins the drill at its first click; its creation is recorded only when it is finished, so a curve
    // dropped before then leaves no undo step that would act on a form the drill no longer has.
    if (path.GetNumberOfNodes() == 1 && !prv_AddToCurrentSet(GetForm())) {
        wxLogWarning("ToolFormBezier::OnLeftDown: the curve could not join the current subset");
        SetForm(nullptr);
        SetFinishButton(false);
        return true;
    }
    // While points are set every segment is a curve.
    path.SetAllSegmentTypes(Bezier::kSegmentCurve);
    return true;
}

void ToolFormBezier::FinishSettingPoints()
{
    SetFinishButton(false);
    StopCreating();
    const std::shared_ptr<Form> form = GetForm();
    FormBezier* curve = GetCurve();
    if (!curve)
        return;
    const int nodes = curve->GetBezier()->GetNumberOfNodes();
    if (nodes < 2) {
        // A curve of no node never joined the drill; one of a single node leaves it again (and nothing else does).
        if (nodes == 1)
            if (DrillSet* set = DrillSetListSingleton::GetInstance().GetDrillSetAt(-1))
                set->RemoveFormByName(form->GetName());
        prv_HoldNewForm(nullptr);
        UpdateToolDisplay();
        if (DrillFrame* frame = GetDrillFrame())
            frame->RefreshViews();
        return;
    }
    crv::misc::FinishCurve(*curve);
    curve->ShowEditing();
    prv_RecordCreation(form);
    DrillSetListSingleton::GetInstance().UpdateRotateWidget(true, true);
    UpdateToolDisplay();
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolFormBezier::CommitFormChange()
{
    if (!IsCreating()) {
        ToolFormShape::CommitFormChange();
        return;
    }
    // An edit of a curve that may yet be dropped: a snapshot on the undo list would outlive the curve.
    if (HasEditableForm())
        UndoSingleton::GetInstance().MarkChanged();
}

void ToolFormBezier::SetForm(const std::shared_ptr<Form>& form)
{
    if (form && form->GetType() != FORM_BEZIER) {
        wxLogError("ToolFormBezier::SetForm: a form of type %d is not a curve", form->GetType());
        return;
    }
    const std::shared_ptr<Form> current = GetForm();
    const bool unfinished = current && current != form && IsCreating();
    // Stopped first: the deselection that follows the discard lets go of forms through this tool again.
    StopCreating();
    if (unfinished)
        prv_DiscardUnfinished(current);
    prv_HoldNewForm(form);
    SetFinishButton(false);
    UpdateToolDisplay();
}

void ToolFormBezier::prv_DiscardUnfinished(const std::shared_ptr<Form>& curve)
{
    auto* path = dynamic_cast<FormBezier*>(curve.get());
    if (!path || path->GetBezier()->GetNumberOfNodes() == 0)
        return;
    auto& sets = DrillSetListSingleton::GetInstance();
    if (DrillSet* set = sets.GetDrillSetAt(-1))
        set->RemoveFormByName(curve->GetName());
    sets.DeSelectAllForms(std::string());
}
