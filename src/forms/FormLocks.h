#pragma once
// The locks that decide what a form's dots keep when its path changes: their count, their interval or the path's
// length. A kind without a length lock refuses that one as it refuses an unknown id.

#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>

class FormLocks {
public:
    explicit FormLocks(bool withLengthLock)
        : hasLengthLock(withLengthLock)
    {
    }

    // Sets the lock of a FormLock id; false, changing nothing, for a lock this kind does not have.
    bool Set(int lockId, bool on);
    bool IsDotsLocked() const { return dotsLocked; }
    bool IsIntervalLocked() const { return intervalLocked; }
    bool IsLengthLocked() const { return lengthLocked; }

    FormLocks(const FormLocks&) = default;
    // Copies the states; which locks exist belongs to the kind and stays.
    FormLocks& operator=(const FormLocks& other);

    // The locks stand in a kind's record as bare flags (count, interval, then length where the kind has it).
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& dotsLocked;
        ar& intervalLocked;
        if (hasLengthLock)
            ar& lengthLocked;
    }

private:
    bool hasLengthLock;
    bool dotsLocked = false;
    bool intervalLocked = true;
    bool lengthLocked = false;
};

// Written inline in the owner's record, with no class header of its own, as the flags always were.
BOOST_CLASS_IMPLEMENTATION(FormLocks, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(FormLocks, boost::serialization::track_never)
