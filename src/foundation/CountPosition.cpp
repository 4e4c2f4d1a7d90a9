#include "foundation/CountPosition.h"

#include "foundation/CountPort.h"

CountPosition::CountPosition(int aSet, int aCount, int aSubset)
    : set(aSet)
    , subset(aSubset)
    , count(aCount)
    , markerRect(0, 8, 16, 8)
{
}

CountPosition& CountPosition::operator=(const CountPosition& other)
{
    set = other.set;
    subset = other.subset;
    count = other.count;
    markerRect.x = other.markerRect.x;
    return *this;
}

void CountPosition::Set(int aSet, int aCount, int aSubset)
{
    set = aSet;
    count = aCount;
    if (aSubset >= 0)
        subset = aSubset;
}

CountPosition& CountPosition::FromSubsetCount(int aSet, int countInSubset, int aSubset)
{
    set = aSet;
    subset = aSubset;
    crv::ports::CountPort& model = crv::ports::Count();
    const int counts = model.GetCountsForSubset(aSet, aSubset);
    if (counts >= 0 && countInSubset >= counts) {
        if (aSubset + 1 < model.GetNumberOfSubsets(aSet)) {
            subset = aSubset + 1;
            countInSubset -= counts;
        } else if (aSet + 1 <= model.GetNumberOfSets()) {
            set = aSet + 1;
            subset = 0;
            countInSubset -= counts;
        }
        // Past the last subset of the last set there is nowhere to move: the count stays in this subset.
    }
    count = model.GetSetCountFromSubsetCount(set, subset, countInSubset);
    return *this;
}

bool CountPosition::operator<(const CountPosition& o) const
{
    if (set != o.set)
        return set < o.set;
    if (count != o.count)
        return count < o.count;
    return subset < o.subset;
}
