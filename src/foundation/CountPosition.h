#pragma once
// A moment of the drill: a set (from 1), a subset (from 0) and a count from the start of the set, with the
// screen rectangle of its timeline marker.

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <wx/gdicmn.h>

class CountPosition {
public:
    CountPosition(int set = 1, int count = 0, int subset = 0);
    CountPosition(const CountPosition& other) = default;
    // Takes set, subset, count and the marker's x; the marker's y and size stay this position's own.
    CountPosition& operator=(const CountPosition& other);

    // Sets set and count; the subset only when the argument is 0 or more.
    void Set(int set, int count, int subset = -1);
    // Becomes the moment of a count within a subset: a count at or past the subset's end moves once into the next
    // subset (or the first subset of the next set); the stored count is counted from the start of the set.
    CountPosition& FromSubsetCount(int set, int countInSubset, int subset);

    int GetSet() const { return set; }
    int GetSubset() const { return subset; }
    int GetCount() const { return count; }

    // Ordered by set, then count, then subset.
    bool operator<(const CountPosition& o) const;
    bool operator>(const CountPosition& o) const { return o < *this; }
    bool operator<=(const CountPosition& o) const { return !(o < *this); }
    bool operator>=(const CountPosition& o) const { return !(*this < o); }
    bool operator==(const CountPosition& o) const { return set == o.set && subset == o.subset && count == o.count; }
    bool operator!=(const CountPosition& o) const { return !(*this == o); }

    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& set;
        ar& subset;
        ar& count;
    }

    int set;
    int subset;
    int count;
    // Filled by the timeline's drawing, hit-tested by its strip.
    wxRect markerRect;
};

BOOST_CLASS_VERSION(CountPosition, 0)
BOOST_CLASS_TRACKING(CountPosition, boost::serialization::track_never)
