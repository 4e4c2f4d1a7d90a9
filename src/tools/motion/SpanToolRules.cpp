#include "tools/motion/SpanToolRules.h"

#include "model/DrillSetListSingleton.h"

#include <algorithm>

namespace crv::misc {

CountPosition SubsetStart(int set, int subset)
{
    return CountPosition(set, DrillSetListSingleton::GetInstance().GetSetCountFromSubsetCount(set, subset, 0), subset);
}

int SwitchRotation(int requested, int members)
{
    if (members < 2)
        return 0;
    return std::clamp(requested, 1, members - 1);
}

} // namespace crv::misc
