#include "undo/UAPasteForms.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "model/DrillSetListSingleton.h"
#include "model/ObjectGroup.h"
#include "model/Subset.h"
#include "model/ToolsPort.h"
#include "undo/UndoModelOps.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>

#include <memory>
#include <vector>

namespace {
// A pod that holds copies: filling or emptying it must not touch the forms' group membership.
void prv_MarkAsCopy(FormPod& pod)
{
    pod.GetGroup().SetIsCopy(true);
    pod.GetGroup().SetNotifyMembers(false);
}
} // namespace

UAPasteForms::UAPasteForms(int set, int subset, const FormPod& forms, bool present)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_subset(subset)
    , m_present(present)
    , m_forms(std::make_unique<FormPod>())
{
    m_forms->GetGroup().SetNotifyMembers(false);
    SetForms(forms);
}

UAPasteForms::~UAPasteForms()
{
    prv_MarkAsCopy(*m_forms);
}

void UAPasteForms::SetForms(const FormPod& forms)
{
    prv_MarkAsCopy(*m_forms);
    m_forms->CopyFrom(forms);
    m_live.clear();
    for (int i = 0; i < forms.GetNumberOfForms(); ++i)
        if (auto form = forms.GetFormAt(i))
            m_live[form->GetName()] = form->CanPopPerformers();
}

void UAPasteForms::HandleUndo()
{
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(m_set, m_subset, 0);
    if (m_present)
        prv_Remove();
    else
        prv_AddBack();
}

void UAPasteForms::prv_Remove()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    m_present = false;
    sets.DeSelectAllForms(std::string());
    if (!crv::ports::Tools().IsToolActive())
        crv::ports::Tools().SetTool(0);
    // Walked last to first as the forms were recorded, but kept in their own order so a redo restores it.
    std::vector<std::shared_ptr<Form>> kept;
    for (int i = m_forms->GetNumberOfForms() - 1; i >= 0; --i) {
        auto stored = m_forms->GetFormAt(i);
        DrillSet* set = sets.FindDrillSet(m_set);
        if (!set) {
            wxLogError("UAPasteForms::HandleUndo drillSet does not exist: %i", m_set);
            continue;
        }
        auto live = crv::misc::FindFormInSet(set, stored ? stored->GetName() : std::string());
        if (!live) {
            wxLogWarning("UAPasteForms::HandleUndo form does not exist: %s", stored ? stored->GetName() : "");
            continue;
        }
        kept.insert(kept.begin(), live);
    }
    // Copied before the live forms go: making a copy names its performers' form again, and removing the live form
    // is what clears that name.
    FormPod removed;
    prv_MarkAsCopy(removed);
    for (const auto& form : kept)
        removed.AddForm(form->Duplicate());
    SetForms(removed);
    for (const auto& form : kept)
        m_live[form->GetName()] = form->CanPopPerformers();
    if (DrillSet* set = sets.FindDrillSet(m_set))
        for (const auto& form : kept)
            set->RemoveFormByName(form->GetName());
}

void UAPasteForms::prv_AddBack()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    DrillSet* set = sets.FindDrillSet(-1);
    if (!set) {
        wxLogError("UAPasteForms::HandleUndo drillSet does not exist: %i(-1)", sets.GetCurrentSet());
        return;
    }
    m_present = true;
    const int setNumber = sets.GetCurrentSet();
    for (int i = 0; i < m_forms->GetNumberOfForms(); ++i) {
        auto stored = m_forms->GetFormAt(i);
        if (!stored)
            continue;
        std::shared_ptr<Form> copy = stored->Duplicate();
        const std::string name = stored->GetName();
        set->AddForm(copy, setNumber, true);
        copy->SetInactiveState();
        copy->SetName(name);
        auto live = m_live.find(name);
        copy->SetCanPopPerformers(live == m_live.end() || live->second);
    }
}

void UAPasteForms::RecordDeletionOfSelectedForms()
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    const Subset* subset = sets.GetSubset(-1, -1);
    const auto* forms = subset ? dynamic_cast<const FormPod*>(subset->GetForms()) : nullptr;
    if (!forms)
        return;
    FormPod deleted;
    deleted.GetGroup().SetNotifyMembers(false);
    for (int i = 0; i < forms->GetNumberOfForms(); ++i)
        if (std::shared_ptr<Form> form = forms->GetFormAt(i); form && form->IsSelected())
            deleted.AddForm(form);
    if (deleted.GetNumberOfForms() == 0)
        return;
    int subsetIndex = 0;
    const int set = sets.GetCurrentSet(&subsetIndex);
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAPasteForms>(set, subsetIndex, deleted, false));
}
