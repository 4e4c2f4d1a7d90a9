#include "tools/motion/PathSmoothing.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoModelOps.h"

#include <vector>

namespace crv::misc {

namespace {

void Straighten(const Performer& performer, int set, int subset)
{
    if (MotionControl* motion = MotionOf(performer, set))
        motion->StraightenSubset(subset);
}

// The performer's own subset starts after S and before E, in drill order.
std::vector<CountPosition> SubsetsInside(
    const Performer& performer, const CountPosition& start, const CountPosition& end)
{
    std::vector<CountPosition> inside;
    CountPosition at = start;
    for (;;) {
        const CountPosition before = at;
        performer.MoveToNextSubset(at);
        if (at == before || !(at < end))
            break;
        inside.push_back(at);
    }
    return inside;
}

} // namespace

VECTOR3 EvenPacePoint(const VECTOR3& a, const VECTOR3& b, int counts, int total)
{
    if (total <= 0)
        return a;
    const float f = static_cast<float>(counts) / static_cast<float>(total);
    return VECTOR3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}

void StartSmoothingSubsets(const Group& group, const CountPosition& start, const CountPosition& end)
{
    auto& performers = PerformerListSingleton::GetInstance();
    for (const CountPosition& at : { start, end })
        if (DrillSetListSingleton::GetInstance().IsValidSubset(at.GetSet(), at.GetSubset()))
            performers.InsertSubset(at.GetSet(), at.GetSubset(), at.GetCount(), group);
}

void SmoothPaths(const Group& group, const CountPosition& start, const CountPosition& end)
{
    const auto& sets = DrillSetListSingleton::GetInstance();
    CountPosition previous = end;
    sets.MoveToPreviousSubset(previous);
    if (previous == start) {
        for (int i = 0; i < group.GetCount(); ++i)
            if (auto p = group.GetPerformerAt(i))
                Straighten(*p, start.GetSet(), start.GetSubset());
        return;
    }
    const int total = sets.CountsBetween(start.GetSet(), start.GetSubset(), end.GetSet(), end.GetSubset());
    if (total <= 0)
        return;
    for (int i = 0; i < group.GetCount(); ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p)
            continue;
        for (const CountPosition& q : SubsetsInside(*p, start, end))
            if (q.GetSubset() >= 1)
                p->DeleteSubset(q.GetSet(), q.GetSubset());
        const VECTOR3 a = p->GetPositionAtSubset(start.GetSet(), start.GetSubset());
        const VECTOR3 b = p->GetPositionAtSubset(end.GetSet(), end.GetSubset());
        std::vector<CountPosition> walk = { start };
        for (const CountPosition& q : SubsetsInside(*p, start, end))
            walk.push_back(q);
        for (const CountPosition& q : walk) {
            Straighten(*p, q.GetSet(), q.GetSubset());
            const int c = sets.CountsBetween(start.GetSet(), start.GetSubset(), q.GetSet(), q.GetSubset());
            if (q != start)
                p->SetPosition(EvenPacePoint(a, b, c, total), q.GetSet(), q.GetSubset());
        }
    }
}

} // namespace crv::misc
