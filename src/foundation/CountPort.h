#pragma once
// The drill-model facts a count position needs to walk from subset to subset; the drill model wires them, and on
// the defaults every subset is unbounded.

#include "foundation/Port.h"

namespace crv::ports {

struct CountPort {
    CountPort();

    // Counts of a subset of a set (sets from 1, subsets from 0); -1 (unbounded) without a drill.
    PortSlot<int(int set, int subset)> GetCountsForSubset;
    // The count from the start of the set of a count within a subset; the count itself without a drill.
    PortSlot<int(int set, int subset, int count)> GetSetCountFromSubsetCount;
    PortSlot<int()> GetNumberOfSets;
    PortSlot<int(int set)> GetNumberOfSubsets;
};

CountPort& Count();

} // namespace crv::ports
