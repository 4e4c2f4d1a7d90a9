#include "undo/UAChangeForm.h"

#include "forms/Form.h"
#include "model/DrillSetListSingleton.h"
#include "model/ViewsPort.h"
#include "undo/UndoModelOps.h"

#include <wx/log.h>

UAChangeForm::UAChangeForm(const std::shared_ptr<Form>& form)
    : UndoAction("UndoAction")
{
    m_set = DrillSetListSingleton::GetInstance().GetCurrentSet(&m_subset);
    Capture(form);
}

UAChangeForm::~UAChangeForm() = default;

void UAChangeForm::Capture(const std::shared_ptr<Form>& form)
{
    if (!form)
        return;
    m_formName = form->GetName();
    if (!m_snapshot)
        m_snapshot = form->Duplicate();
    else
        *m_snapshot = *form;
}

void UAChangeForm::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSubsetAndCount(m_set, m_subset, 0);
    crv::ports::Views().RefreshViews();
    DrillSet* set = sets.FindDrillSet(m_set);
    if (!set) {
        wxLogError("UAChangeForm::HandleUndo drillSet does not exist: %i", m_set);
        return;
    }
    std::shared_ptr<Form> live = crv::misc::FindFormInSet(set, m_formName);
    if (!live || !m_snapshot)
        return;
    // Assigning clears the form's live flag; the live form stays live.
    const bool wasLive = live->CanPopPerformers();
    std::shared_ptr<Form> previous = live->Duplicate();
    *live = *m_snapshot;
    *m_snapshot = *previous;
    live->SetCanPopPerformers(wasLive);
    live->RecalculateGeometry();
    live->MoveAllPerformers();
}
