#include "tools/forms/CloneFormRules.h"

#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "tools/forms/FormPanelRules.h"

#include <algorithm>
#include <optional>

namespace crv::misc {

void EditCloneCount(FormClone& clone, int count)
{
    clone.SetNumberOfClones(std::clamp(count, kMinClones, kMaxClones));
}

void EditCloneOffset(FormClone& clone, int axis, int paces)
{
    clone.SetOffset(axis, std::clamp(paces, -kMaxCloneOffset, kMaxCloneOffset));
}

bool EditCloneRotation(FormClone& clone, double degrees)
{
    const std::optional<double> sound = SoundValue(degrees, -kMaxCloneRotation, kMaxCloneRotation);
    if (!sound)
        return false;
    clone.SetRotation(static_cast<float>(*sound));
    return true;
}

bool DeletesControlPoint(int index, int points)
{
    return index >= 0 && index < points && points > 2;
}

bool DeleteControlPoint(FormClone& clone, int index)
{
    const std::shared_ptr<Bezier> path = clone.GetBezier();
    if (!path || !DeletesControlPoint(index, path->GetNumberOfNodes()))
        return false;
    path->DeleteNode(index);
    clone.UpdateClones();
    return true;
}

int ShownControlPoint(int chosen, int points)
{
    return chosen >= 0 && chosen < points ? chosen : 0;
}

} // namespace crv::misc
