#include "tools/forms/FormPanelRules.h"

#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"

#include <algorithm>
#include <cmath>

namespace crv::misc {

namespace {

// The two-lock rule: the clicked lock turns over; the other is switched so that exactly one of them stays on.
void TurnOver(bool& clicked, bool& other)
{
    clicked = !clicked;
    if (!clicked && !other)
        other = true;
    else if (clicked && other)
        other = false;
}

// Sizing a path for a count at an interval needs one dot at least: none would give a negative size.
int SizingCount(int dots)
{
    return std::max(dots, 1);
}

// The count and interval edits of the kinds with a length or radius lock (line, circle): with the dots and interval
// locks both on the path is sized for the count at the interval, otherwise the path stays and the other follows.
template <class Kind> void EditSizedCount(Kind& form, int dots, float shownInterval)
{
    if (form.IsIntervalLocked() && form.IsNumberOfDotsLocked())
        form.SetDotsAndInterval(SizingCount(dots), shownInterval);
    else
        form.SetNumberOfDots(dots);
    form.MoveAllPerformers();
    form.SetHasGroupOrder(false);
}

template <class Kind> void EditSizedInterval(Kind& form, float paces, int shownDots)
{
    if (form.IsIntervalLocked() && form.IsNumberOfDotsLocked())
        form.SetDotsAndInterval(SizingCount(shownDots), paces);
    else
        form.SetInterval(paces);
    form.MoveAllPerformers();
}

} // namespace

FormLockState ReadLocks(FormDotPath& form)
{
    return { form.IsNumberOfDotsLocked(), form.IsIntervalLocked(), form.IsLengthLocked() };
}

void WriteLocks(FormDotPath& form, const FormLockState& locks, bool withLength)
{
    form.SetLock(FORM_LOCK_DOTS, locks.dots);
    form.SetLock(FORM_LOCK_INTERVAL, locks.interval);
    if (withLength)
        form.SetLock(FORM_LOCK_LENGTH, locks.length);
}

LockClick ClickDotsLock(const FormLockState& locks)
{
    if (locks.length)
        return { locks, false };
    LockClick click { locks, true };
    TurnOver(click.locks.dots, click.locks.interval);
    return click;
}

LockClick ClickIntervalLock(const FormLockState& locks)
{
    if (locks.length)
        return { locks, false };
    LockClick click { locks, true };
    TurnOver(click.locks.interval, click.locks.dots);
    return click;
}

LockClick ClickLengthLock(const FormLockState& locks)
{
    LockClick click { locks, true };
    if (locks.length) {
        click.locks.dots = false;
        click.locks.length = false;
    } else {
        click.locks = { true, true, true };
    }
    return click;
}

LockClick ClickArcLock(const FormLockState& locks, int lockId)
{
    LockClick click { locks, true };
    bool& clicked = lockId == FORM_LOCK_DOTS ? click.locks.dots : click.locks.interval;
    bool& other = lockId == FORM_LOCK_DOTS ? click.locks.interval : click.locks.dots;
    const bool old = clicked;
    clicked = !old;
    other = old;
    return click;
}

std::optional<double> SoundValue(double value, double minimum, double maximum)
{
    if (std::isnan(value))
        return std::nullopt;
    return std::clamp(value, minimum, maximum);
}

void EditLineDots(FormLine& line, int dots, float shownInterval)
{
    EditSizedCount(line, dots, shownInterval);
}

void EditLineInterval(FormLine& line, float paces, int shownDots)
{
    EditSizedInterval(line, paces, shownDots);
    line.SetHasGroupOrder(false);
}

void EditLineLength(FormLine& line, double feet)
{
    line.SetLength(feet);
    line.SetHasGroupOrder(false);
}

void EditArcDots(FormArc& arc, int dots)
{
    arc.SetNumberOfDots(dots);
    arc.MoveAllPerformers();
    arc.SetHasGroupOrder(false);
}

void EditArcInterval(FormArc& arc, float paces)
{
    arc.SetInterval(paces);
    arc.MoveAllPerformers();
}

int EditArcSides(FormArc& arc, int sides)
{
    sides = std::max(sides, 2);
    arc.SetNumberOfPoints(sides + 1);
    arc.SetHasGroupOrder(false);
    return sides;
}

void EditCircleDots(FormCircle& circle, int dots, float shownInterval)
{
    EditSizedCount(circle, dots, shownInterval);
}

void EditCircleInterval(FormCircle& circle, float paces, int shownDots)
{
    EditSizedInterval(circle, paces, shownDots);
}

void EditCircleRadius(FormCircle& circle, double feet)
{
    circle.SetRadius(feet);
    circle.SetHasGroupOrder(false);
}

int EditCircleSides(FormCircle& circle, int sides)
{
    sides = std::max(sides, 3);
    circle.SetNumberOfSides(sides);
    circle.SetHasGroupOrder(false);
    return sides;
}

} // namespace crv::misc
