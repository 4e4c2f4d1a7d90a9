#include "undo/UARestoreEventEntries.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "undo/UndoModelOps.h"

UARestoreEventEntries::UARestoreEventEntries()
    : UndoAction("UndoAction")
{
}

UARestoreEventEntries::~UARestoreEventEntries() = default;

void UARestoreEventEntries::Add(const std::string& performerName, int set, int count)
{
    m_entries.push_back({ performerName, set, count });
}

void UARestoreEventEntries::HandleUndo()
{
    if (m_nextIsUndo)
        for (const Entry& e : m_entries) {
            auto p = PerformerListSingleton::GetInstance().FindPerformer(e.name);
            CountControl* events = p ? crv::misc::CountEventsOf(*p, e.set) : nullptr;
            if (events)
                events->KeepEmptyEntryAt(static_cast<short>(e.count));
        }
    m_nextIsUndo = !m_nextIsUndo;
}
