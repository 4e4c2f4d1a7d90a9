#include "undo/UAMovePerformer.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "forms/Form.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoModelOps.h"

#include <wx/log.h>

namespace {
// The form the performer's data records for the set and subset. Unlike Performer::GetFormName, which names the
// bull-pen row first, this is what a drop changes and what undo must give back.
std::string RecordedFormName(const Performer& performer, int set, int subset)
{
    const PerformerSetData* data = set >= 1 && set <= performer.GetSetDataCount() ? performer.GetSetData(set) : nullptr;
    const PerformerSubsetData* subsetData = data ? data->GetSubsetData(subset) : nullptr;
    const std::string recorded = subsetData ? subsetData->GetFormName() : std::string();
    // A bull-pen row stands in every set, so a later set's data may not name it: the pen knows.
    return recorded.empty() ? performer.GetFormName(set, subset) : recorded;
}

// The form a performer stood on: one of the set's, or a bull-pen row (which stands in every set).
std::shared_ptr<Form> FindPlace(const DrillSet* set, const std::string& name)
{
    if (auto form = crv::misc::FindFormInSet(set, name))
        return form;
    if (name.rfind("BullPen ", 0) != 0)
        return nullptr;
    for (const auto& row : Gui::GetInstance()->GetBullPen().GetLines())
        if (row->GetName() == name)
            return row;
    return nullptr;
}

} // namespace

UAMovePerformer::UAMovePerformer()
    : UndoAction("UndoAction")
{
    SetTypeName("UAMovePerformer");
}

UAMovePerformer::UAMovePerformer(int set, int subset, const Group& group)
    : UAMovePerformer()
{
    SetAll(set, subset, group);
}

UAMovePerformer::~UAMovePerformer() = default;

void UAMovePerformer::SetAll(int set, int subset, const Group& group)
{
    m_set = set;
    m_subset = subset;
    if (!DrillSetListSingleton::GetInstance().FindDrillSet(set)) {
        wxLogError("UAMovePerformer::SetAll drillSet '%i' doesn't exist", set);
        return;
    }
    for (int i = 0; i < group.GetCount(); ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p || (subset != 0 && !p->HasSubset(set, subset)))
            continue;
        m_records[p->GetName()] = prv_CreateRecord(*p);
    }
}

std::unique_ptr<PerformerMoveRecord> UAMovePerformer::prv_CreateRecord(const Performer& performer) const
{
    auto record = std::make_unique<PerformerMoveRecord>();
    record->_position = performer.GetPositionAtSubset(m_set, m_subset);
    record->_formName = RecordedFormName(performer, m_set, m_subset);
    auto form = FindPlace(DrillSetListSingleton::GetInstance().FindDrillSet(m_set), record->_formName);
    record->_dotIndex = form ? form->GetDotIndexOfPerformer(performer.GetName()) : -1;
    record->_labelDirection = performer.GetLabelDirection(m_set, m_subset);
    record->_labelLength = performer.GetLabelLength(m_set, m_subset);
    return record;
}

void UAMovePerformer::SetNewDotData(const Group& group)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p)
            continue;
        auto it = m_records.find(p->GetName());
        if (it == m_records.end())
            continue;
        PerformerMoveRecord& record = *it->second;
        record._newFormName = RecordedFormName(*p, m_set, m_subset);
        DrillSet* set = DrillSetListSingleton::GetInstance().FindDrillSet(m_set);
        if (!set)
            continue;
        set->SetCurrentSubset(m_subset);
        auto form = FindPlace(set, record._newFormName);
        if (form) {
            record._newDotIndex = form->GetDotIndexOfPerformer(p->GetName());
        } else {
            wxLogWarning("UAMovePerformer::SetNewDotData form doesn't exist");
            record._newDotIndex = -1;
        }
    }
}

void UAMovePerformer::SetFormSnapshot(const std::shared_ptr<Form>& form)
{
    m_formSnapshot.reset();
    if (form)
        m_formSnapshot = std::make_unique<UAChangeForm>(form);
}

void UAMovePerformer::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    auto& performers = PerformerListSingleton::GetInstance();
    // The views are drawn by the undo command once the move is back: a picture before or in between costs a
    // whole frame of every performer (three frames an undo at thousands of performers).
    sets.SetCurrentSubsetAndCount(m_set, m_subset, 0);
    const int count = sets.GetSetCountFromSubsetCount(m_set, m_subset, 0);

    PerformerGroup present;
    for (const auto& entry : m_records)
        if (auto p = performers.FindPerformer(entry.first))
            present.Insert(p);
    performers.RemoveGroupFromForms(present, m_set, m_subset);
    if (m_formSnapshot)
        m_formSnapshot->HandleUndo();

    for (auto& entry : m_records) {
        auto p = performers.FindPerformer(entry.first);
        if (!p)
            continue;
        PerformerMoveRecord& record = *entry.second;
        p->InsertSubset(m_set, m_subset, count);
        const VECTOR3 current = p->GetPositionAtSubset(m_set, m_subset);
        p->SetPosition(record._position, m_set, m_subset);
        if (DrillSet* set = sets.FindDrillSet(m_set)) {
            if (auto form = FindPlace(set, record._formName))
                form->PutPerformerOnDot(p->GetName(), record._dotIndex);
            else if (!record._formName.empty())
                p->SetFormW(record._formName); // a bull-pen row, which is no form of the subset
        } else {
            wxLogError("UAMovePerformer::HandleUndo drill set does not exist: %i", m_set);
        }
        const VECTOR2 direction = p->GetLabelDirection(m_set, m_subset);
        const float length = p->GetLabelLength(m_set, m_subset);
        p->SetLabel(record._labelDirection, record._labelLength, m_set, m_subset);
        record._labelDirection = direction;
        record._labelLength = length;
        p->UpdatePosition(m_set, count);
        record._position = current;
        record.SwapDotData();
    }
    PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
}
