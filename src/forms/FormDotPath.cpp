#include "forms/FormDotPath.h"

#include "foundation/DebugBuffer.h"

#include <cmath>

FormDotPath::FormDotPath(int formType, const char* kind, float paces, int dotCount, bool hasLengthLock)
    : Form(formType)
    , interval(paces)
    , numberOfDots(dotCount)
    , locks(hasLengthLock)
    , kindName(kind)
{
}

double FormDotPath::prv_WholeSpacings(double length, double spacing)
{
    // Float rounding of an interval and a length is a few parts in 10^7; this forgives a hundred times that.
    constexpr double kTolerance = 1e-5;
    if (!(spacing > 0.0) || !(length >= 0.0))
        return 0.0;
    const double quotient = length / spacing;
    return std::floor(quotient + quotient * kTolerance);
}

void FormDotPath::SetLock(int lockId, bool on)
{
    if (!locks.Set(lockId, on))
        prv_RefuseLock();
}

void FormDotPath::prv_RefuseLock() const
{
    GetDebugBuffer() << kindName << "::SetLock Defaulted\n";
}

void FormDotPath::prv_FitDotsToLocks()
{
    if (locks.IsDotsLocked())
        SetNumberOfDots(static_cast<int>(dots.size()));
    else
        SetInterval(interval);
}

void FormDotPath::RemoveEmptyDots()
{
    if (GetNumberOfPerformers() == 0)
        return;
    Form::RemoveEmptyDots();
    SetNumberOfDots(static_cast<int>(dots.size()));
    MoveAllPerformers();
}

void FormDotPath::Flip(int axis, const VECTOR3* centre)
{
    prv_MirrorPath(axis, centre);
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormDotPath::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(FORM_LOCK_DOTS, true);
    SetLock(FORM_LOCK_INTERVAL, false);
    prv_PlaceGroup(group);
    SetNumberOfDots(static_cast<int>(dots.size()));
    Unhighlight();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

Form& FormDotPath::operator=(const Form& other)
{
    const FormDotPath* path = prv_OtherAs<FormDotPath>(other);
    if (!path)
        return *this;
    interval = path->interval;
    numberOfDots = path->numberOfDots;
    locks = path->locks;
    return Form::operator=(other);
}
