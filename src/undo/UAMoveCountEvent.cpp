#include "undo/UAMoveCountEvent.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMultipleUndos.h"

#include <algorithm>

UAMoveCountEvent::UAMoveCountEvent(int newSet, int oldSet, const Group& performers)
    : UndoAction("UndoAction")
    , m_firstSet(std::max(1, std::min(newSet, oldSet)))
{
    for (int i = 0; i < performers.GetCount(); ++i) {
        auto p = performers.GetPerformerAt(i);
        if (!p)
            continue;
        Kept kept { p->GetName(), {} };
        for (int set = m_firstSet; set <= p->GetSetDataCount(); ++set) {
            const crv::PerformerCountEventsBase* events = p->GetSetData(set)->GetCountEvents();
            kept.sets.push_back(events ? events->Clone() : nullptr);
        }
        m_kept.push_back(std::move(kept));
    }
}

UAMoveCountEvent::~UAMoveCountEvent() = default;

std::unique_ptr<UAMoveCountEvent> UAMoveCountEvent::Move(
    int type, int newSet, int newCount, int oldSet, int oldCount, const Group& performers)
{
    auto action = std::make_unique<UAMoveCountEvent>(newSet, oldSet, performers);
    bool moved = false;
    for (int i = 0; i < performers.GetCount(); ++i)
        if (auto p = performers.GetPerformerAt(i))
            moved = p->MoveCountEvent(type, newSet, newCount, oldSet, oldCount) || moved;
    return moved ? std::move(action) : nullptr;
}

std::unique_ptr<UndoAction> UAMoveCountEvent::MoveAll(
    const std::vector<PerformanceEventTallies::EventMove>& moves, std::set<int>& touchedSets)
{
    auto step = std::make_unique<UAMultipleUndos>();
    for (const auto& m : moves) {
        touchedSets.insert(m.oldSet);
        touchedSets.insert(m.newSet);
        if (m.performers)
            step->AddUndo(Move(m.type, m.newSet, m.newCount, m.oldSet, m.oldCount, *m.performers));
    }
    if (step->GetCount() == 0)
        return nullptr;
    return step;
}

void UAMoveCountEvent::HandleUndo()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    for (Kept& kept : m_kept) {
        auto p = PerformerListSingleton::GetInstance().FindPerformer(kept.name);
        if (!p)
            continue;
        for (size_t i = 0; i < kept.sets.size(); ++i) {
            const int set = m_firstSet + static_cast<int>(i);
            if (set > p->GetSetDataCount())
                break;
            PerformerSetData* data = p->GetSetData(set);
            std::unique_ptr<crv::PerformerCountEventsBase> live
                = data->GetCountEvents() ? data->GetCountEvents()->Clone() : nullptr;
            data->SetCountEvents(std::move(kept.sets[i]));
            kept.sets[i] = std::move(live);
        }
        p->SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
    }
}
