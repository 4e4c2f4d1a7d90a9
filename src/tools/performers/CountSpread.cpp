#include "tools/performers/CountSpread.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "timeline/TimelineModel.h"

#include <cmath>

namespace {

int CountsFromDrillStart(const CountPosition& p)
{
    return DrillSetListSingleton::GetInstance().GetStartCountOfSet(p.GetSet()) + p.GetCount();
}

} // namespace

CountSpread::CountSpread(const Group& selection)
    : CountSpread(crv::TimelineModel::GetInstance().GetCountRange().GetStart(),
        crv::TimelineModel::GetInstance().GetCountRange().GetEnd(), selection.GetCount())
{
}

CountSpread::CountSpread(const CountPosition& start, const CountPosition& end, int members)
    : m_start(start)
{
    if (start == end || members < 2)
        return;
    const int span = CountsFromDrillStart(end) - CountsFromDrillStart(start);
    m_step = static_cast<float>(span) / static_cast<float>(members - 1);
}

void CountSpread::GetPosition(int index, int& set, int& count, float& delay) const
{
    const float share = static_cast<float>(index) * m_step;
    const float whole = std::floor(share);
    delay = share - whole;
    set = m_start.GetSet();
    count = m_start.GetCount() + static_cast<int>(whole);
    const auto& sets = DrillSetListSingleton::GetInstance();
    for (int total = sets.GetTotalCountsForSet(set); total > 0 && count >= total;
         total = sets.GetTotalCountsForSet(set)) {
        // The drill ends here: the rest of the spread waits on the last count of the last set.
        if (sets.GetTotalCountsForSet(set + 1) < 0) {
            count = total - 1;
            delay = 0.0f;
            return;
        }
        count -= total;
        ++set;
    }
}
