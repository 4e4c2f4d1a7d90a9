#include "undo/UASmoothPaths.h"

#include "foundation/CountPosition.h"
#include "model/DrillSetListSingleton.h"
#include "undo/UAChangePath.h"

UASmoothPaths::UASmoothPaths(const CountPosition& start, const CountPosition& end, const Group& group)
    : UndoAction("UndoAction")
{
    const auto& sets = DrillSetListSingleton::GetInstance();
    CountPosition at = start;
    while (at < end) {
        m_paths.AddUndo(std::make_unique<UAChangePath>(at.GetSet(), at.GetSubset(), group));
        const CountPosition before = at;
        sets.MoveToNextSubset(at);
        // At the last subset of the drill the position stays where it is; that subset has been recorded.
        if (at == before)
            break;
    }
}
