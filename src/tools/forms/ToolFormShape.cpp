#include "tools/forms/ToolFormShape.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/Codes.h"
#include "frame/KeyHintSingleton.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/ObjectGroup.h"
#include "model/Subset.h"
#include "undo/UAChangeForm.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>

ToolFormShape::ToolFormShape(int toolId, int formType, const char* keyHintContext)
    : ToolForm(false)
    , m_toolId(toolId)
    , m_formType(formType)
    , m_keyHintContext(keyHintContext)
{
}

ToolFormShape::~ToolFormShape()
{
    SetForm(nullptr);
}

void ToolFormShape::StartNewForm()
{
    SetForm(nullptr);
    StartCreating();
    KeyHintSingleton::GetInstance()->SetToolContext(m_keyHintContext);
}

void ToolFormShape::SetForm(const std::shared_ptr<Form>& form)
{
    if (form && form->GetType() != m_formType) {
        wxLogError("ToolFormShape::SetForm: a form of type %d is not for tool %d", form->GetType(), m_toolId);
        return;
    }
    if (form != m_form && HasEditableForm() && IsCreating())
        if (DrillSet* set = DrillSetListSingleton::GetInstance().GetDrillSetAt(-1))
            set->RemoveFormByName(m_form->GetName());
    m_form = form;
    StopCreating();
    if (m_form)
        Tool::UpdateToolDisplay();
}

bool ToolFormShape::HasEditableForm()
{
    if (m_form && m_form->IsSelected())
        return true;
    m_form.reset();
    return false;
}

void ToolFormShape::CommitFormChange()
{
    if (HasEditableForm())
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangeForm>(m_form));
}

void ToolFormShape::ReleaseForm(const std::string& formName)
{
    if (m_form && m_form->GetName() == formName)
        SetForm(nullptr);
}

void ToolFormShape::ResetForm()
{
    SetForm(nullptr);
}

bool ToolFormShape::prv_AddToCurrentSet(const std::shared_ptr<Form>& form)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    DrillSet* set = sets.GetDrillSetAt(-1);
    return set && set->AddForm(form, sets.GetCurrentSet());
}

void ToolFormShape::prv_RecordCreation(const std::shared_ptr<Form>& form)
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    // The pod only carries the form to the record: it must not claim the form's performers as members.
    FormPod created;
    created.GetGroup().SetNotifyMembers(false);
    created.AddForm(form);
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAPasteForms>(set, subset, created, true));
}

void ToolFormShape::prv_PickNewestForm()
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    const Subset* subset = sets.GetSubset(-1, -1);
    if (!subset || subset->GetFormCount() == 0)
        return;
    const unsigned names[3] = { crv::code::PICK_FORM, static_cast<unsigned>(subset->GetFormCount() - 1), 1 };
    // A pick records the form as it was, for the drag to be taken back. The new form's creation record already
    // takes the whole form back, shape and all, so the designer's one press and drag stays one undo step.
    UndoSingleton& undo = UndoSingleton::GetInstance();
    const int before = undo.GetUndoCount();
    sets.ProcessMouseHits(3, names);
    if (undo.GetUndoCount() == before + 1)
        undo.DropNewest(undo.GetUndoAt(before));
}
