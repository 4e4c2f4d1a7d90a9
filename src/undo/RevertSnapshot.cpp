#include "undo/RevertSnapshot.h"

#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "undo/UndoModelOps.h"

RevertSnapshot::RevertSnapshot(const CountPosition& position, const Group& group)
    : m_position(position)
{
    CollectPerformers(group);
}

void RevertSnapshot::CollectPerformers(const Group& group)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i))
            if (!p->HasSubset(m_position.GetSet(), m_position.GetSubset()))
                m_names.push_back(p->GetName());
}

std::unique_ptr<PerformerGroup> RevertSnapshot::MakeGroup() const
{
    return crv::misc::GroupOfExistingPerformers(m_names);
}
