#pragma once
// The middle of the forms whose dots stand at one interval along a path (line, arc, circle, multi-curve): the
// interval, the dot count and the locks that decide which of them gives way when the path changes, with the steps
// and record lines every such kind shares. The kinds keep their path and how they walk it.

#include "forms/Form.h"
#include "forms/FormLocks.h"

#include <algorithm>
#include <string>

class FormDotPath : public Form {
public:
    float GetInterval() const { return interval; }
    // Each kind turns an interval into a count, and a count into an interval, from its own path length.
    virtual void SetInterval(float paces) = 0;
    virtual void SetNumberOfDots(int n) = 0;
    void SetLock(int lockId, bool on);
    bool IsNumberOfDotsLocked() const { return locks.IsDotsLocked(); }
    bool IsIntervalLocked() const { return locks.IsIntervalLocked(); }
    bool IsLengthLocked() const { return locks.IsLengthLocked(); }

    int GetNumberOfDots() override { return numberOfDots; }
    // Dots without a performer go (two stay at least) and the count is spread over the path again.
    void RemoveEmptyDots() override;
    // Mirrors the path, then lays the dots and their performers on it again.
    void Flip(int axis, const VECTOR3* centre) override;
    // The group's members take dots (new ones where the range is short) and the interval follows the count.
    void InsertGroup(Group* group) override;
    // Copies the spacing and the locks, with the common part, from a form of the same kind only.
    Form& operator=(const Form& other) override;
    FormDotPath& operator=(const FormDotPath& other)
    {
        static_cast<Form&>(*this) = static_cast<const Form&>(other);
        return *this;
    }

protected:
    // kindName names the kind in log lines; the multi-curve has no length lock.
    FormDotPath(int formType, const char* kindName, float paces, int dotCount, bool hasLengthLock);

    // Flip's mirroring of the kind's path about the centre (or the centre of its bounds) across the axis.
    virtual void prv_MirrorPath(int axis, const VECTOR3* centre) = 0;
    // InsertGroup's placing step: on the picked range or after it (the circle goes round its ring instead).
    virtual void prv_PlaceGroup(Group* group) { prv_PlaceGroupOnRange(group); }
    // Reports a lock id the kind does not have.
    virtual void prv_RefuseLock() const;
    // After the path changed: a locked count keeps the dots and the interval follows, else the interval stays.
    void prv_FitDotsToLocks();
    // How many whole spacings fit on a length (0 for a spacing that is not positive). An interval computed from a
    // count over the same length gives back a quotient that float arithmetic may leave just below the whole
    // number; a small relative tolerance keeps the dot that the count had.
    static double prv_WholeSpacings(double length, double spacing);
    // How many dots CalculateDots places: the count, within 0 ... MAX_DOTS.
    int prv_DotsToPlace() const { return std::max(0, std::min(numberOfDots, MAX_DOTS)); }
    // The spacing's record lines, interval then count, where each kind's record has them; a count read is
    // brought within 0 ... MAX_DOTS. Path is the kind, const while saving.
    template <class Archive, class Path> static void prv_ArchiveSpacing(Archive& ar, Path& path)
    {
        ar& path.interval;
        ar& path.numberOfDots;
        if constexpr (Archive::is_loading::value)
            path.numberOfDots = prv_ClampDotCount(path.numberOfDots, (std::string(path.kindName) + "::load").c_str());
    }

    float interval;
    int numberOfDots;
    FormLocks locks;
    const char* kindName;
};
