#pragma once
// The drill-model facts a count position needs to walk from subset to subset; the drill model registers an
// implementation at start-up, and with none registered count positions treat every subset as unbounded.

namespace crv {

class CountHooks {
public:
    virtual ~CountHooks() = default;

    // Counts of a subset of a set (sets from 1, subsets from 0).
    virtual int GetCountsForSubset(int set, int subset) = 0;
    // The count from the start of the set of a count within a subset.
    virtual int GetSetCountFromSubsetCount(int set, int subset, int count) = 0;
    virtual int GetNumberOfSets() = 0;
    virtual int GetNumberOfSubsets(int set) = 0;

    // The registered hooks, or null when none are registered.
    static CountHooks* Get();
    // Registers hooks (not owned); nullptr unregisters.
    static void Register(CountHooks* hooks);
};

} // namespace crv
