#include "tools/performers/LabelRules.h"

#include "foundation/VectorFunctions.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformerLabel.h"

#include <algorithm>

namespace crv::misc {

namespace {

template <class F> void ForEachPerformer(const Group& group, F&& f)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto performer = group.GetPerformerAt(i))
            f(*performer);
}

} // namespace

VECTOR2 LabelDirectionForAngle(float degrees)
{
    return VectorRotate(VECTOR2(0.0f, 1.0f), degrees);
}

float LabelButtonAngle(int buttonId)
{
    static const float angles[] = { 225.0f, 180.0f, 135.0f, 270.0f, 90.0f, 315.0f, 0.0f, 45.0f };
    const int index = buttonId - 1000;
    return index >= 0 && index < 8 ? angles[index] : 0.0f;
}

void SetLabelDirections(const Group& group, const VECTOR2& direction, int set, int subset)
{
    ForEachPerformer(group, [&](Performer& p) { p.SetLabelDirection(direction, set, subset); });
}

std::unique_ptr<UAMultipleUndos> RecordLabels(const Group& group, int set, int subset)
{
    auto undo = std::make_unique<UAMultipleUndos>();
    ForEachPerformer(group, [&](Performer& p) { undo->AddUndo(std::make_unique<UAPerformerLabel>(p, set, subset)); });
    return undo;
}

std::unique_ptr<UAMultipleUndos> ChangeLabelLengths(const Group& group, float step, int set, int subset)
{
    auto undo = std::make_unique<UAMultipleUndos>();
    ForEachPerformer(group, [&](Performer& p) {
        const float length = std::max(0.0f, p.GetLabelLength(set, subset) + step * 100.0f);
        undo->AddUndo(std::make_unique<UAPerformerLabel>(p, set, subset));
        p.SetLabelLength(length, set, subset);
    });
    return undo;
}

std::unique_ptr<UAMultipleUndos> CopyLabelToAllSubsets(const Group& group, int set, int subset)
{
    auto undo = std::make_unique<UAMultipleUndos>();
    ForEachPerformer(group, [&](Performer& p) {
        const VECTOR2 direction = p.GetLabelDirection(set, subset);
        const float length = p.GetLabelLength(set, subset);
        int s = 1;
        int u = 0;
        // Bounded by the subsets there are, whatever the motion reports.
        for (int guard = 0; guard < 100000; ++guard) {
            undo->AddUndo(std::make_unique<UAPerformerLabel>(p, s, u));
            p.SetLabel(direction, length, s, u);
            int ns = s;
            int nu = u;
            if (!p.GetNextSubset(s, u, ns, nu) || (ns == s && nu == u))
                break;
            s = ns;
            u = nu;
        }
    });
    return undo;
}

void DragLabels(const Group& group, const VECTOR3& from, const VECTOR3& to, int set, int subset)
{
    const VECTOR2 delta((to.x - from.x) * -100.0f, (to.y - from.y) * -100.0f);
    ForEachPerformer(group, [&](Performer& p) {
        VECTOR2 offset = p.GetLabelOffset(set, subset);
        offset = VECTOR2(offset.x + delta.x, offset.y + delta.y);
        p.SetLabelLength(VectorLength(offset), set, subset);
        VectorNormalize(offset);
        p.SetLabelDirection(offset, set, subset);
    });
}

std::shared_ptr<Performer> PerformerWithLabelAt(const VECTOR3& point, int set, int subset)
{
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList()) {
        const VECTOR2 offset = p->GetLabelOffset(set, subset);
        const VECTOR3& at = p->GetCurrentPosition();
        const float dx = at.x - offset.x / 100.0f - point.x;
        const float dy = at.y - offset.y / 100.0f - point.y;
        if (dx * dx + dy * dy < 0.03515625f)
            return p;
    }
    return nullptr;
}

} // namespace crv::misc
