#include "undo/UAChangePath.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "undo/UndoModelOps.h"

#include <wx/log.h>

UAChangePath::UAChangePath(int set, int subset, const Group& group)
    : UndoAction("UndoAction")
    , m_set(set)
    , m_subset(subset)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p)
            continue;
        m_names.push_back(p->GetName());
        m_positions.push_back(p->GetPositionAtSubset(set, subset));
        const MotionControl* motion = crv::misc::MotionOf(*p, set);
        m_paths.push_back(motion ? crv::misc::ClonePaths(motion->GetPathList()) : MotionControl::PathList());
    }
}

UAChangePath::~UAChangePath() = default;

void UAChangePath::HandleUndo(bool swap)
{
    auto& performers = PerformerListSingleton::GetInstance();
    DrillSetListSingleton::GetInstance().SetCurrentSubsetAndCount(m_set, m_subset, 0);
    crv::ports::Views().RefreshViews();
    for (size_t i = 0; i < m_names.size(); ++i) {
        auto p = performers.FindPerformer(m_names[i]);
        if (!p) {
            wxLogWarning("UAChangePath::HandleUndo performer with name %s doesn't exist", m_names[i]);
            continue;
        }
        if (m_set < 1 || m_set > p->GetSetDataCount()) {
            wxLogError("UAChangePath::HandleUndo() performer doesn't have set %i", m_set);
            continue;
        }
        MotionControl::PathList current;
        if (swap)
            if (const MotionControl* motion = crv::misc::MotionOf(*p, m_set))
                current = crv::misc::ClonePaths(motion->GetPathList());
        crv::misc::SetPerformerPaths(*p, m_set, crv::misc::ClonePaths(m_paths[i]));
        VECTOR3 position;
        if (swap) {
            m_paths[i] = std::move(current);
            position = p->GetPositionAtSubset(m_set, m_subset);
        }
        p->SetPosition(m_positions[i], m_set, m_subset);
        p->UpdatePosition(m_set, 0);
        if (swap)
            m_positions[i] = position;
    }
    PerformerListSingleton::GetInstance().UpdateSelectionWidgets(true, true);
    crv::ports::Views().RefreshViews();
}
