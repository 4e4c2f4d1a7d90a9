#include "undo/UAChangeForm.h"

#include "forms/Form.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "undo/UndoModelOps.h"

#include <wx/log.h>

#include <algorithm>
#include <vector>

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
    prv_RelinkPerformers(*live, *m_snapshot);
    live->MoveAllPerformers();
}

// A change can let performers go (a dot that vanished) or take some on: the performers' own record of their form
// follows the form's dots as they are now, or moving the performers would drop those the change let go.
void UAChangeForm::prv_RelinkPerformers(Form& now, const Form& before)
{
    const std::string& name = now.GetName();
    const std::vector<std::string> on = now.GetPerformerNames();
    for (const std::string& left : before.GetPerformerNames())
        if (std::find(on.begin(), on.end(), left) == on.end())
            if (auto performer = PerformerListSingleton::GetInstance().FindPerformer(left);
                performer && performer->HasFormName(name))
                performer->RemoveFormWithName(name);
    for (const std::string& member : on)
        if (auto performer = PerformerListSingleton::GetInstance().FindPerformer(member);
            performer && !performer->HasFormName(name))
            performer->SetFormW(name);
}
