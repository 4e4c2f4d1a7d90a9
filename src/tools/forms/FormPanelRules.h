#pragma once
// What the line, arc and circle panels do to a form, apart from their widgets: the lock rules of the three lock
// boxes, the soundness check of a typed or stepped value, and each value control's change to the form. The
// panels add the guard, the undo record, the redraw and the refresh around these.

#include <optional>

class FormArc;
class FormCircle;
class FormDotPath;
class FormLine;

namespace crv::misc {

// The three locks of a dot-path form (539 dots, 541 interval, 540 length or radius).
struct FormLockState {
    bool dots = false;
    bool interval = true;
    bool length = false;

    bool operator==(const FormLockState& o) const
    {
        return dots == o.dots && interval == o.interval && length == o.length;
    }
};

// A click on a lock box: the locks afterwards, and whether the click changes the form at all (when it does not,
// no undo step is recorded and the boxes only show the form's locks again).
struct LockClick {
    FormLockState locks;
    bool changes = true;
};

FormLockState ReadLocks(FormDotPath& form);
// Writes the dots and interval locks, and the length lock when the kind has one that the panel edits.
void WriteLocks(FormDotPath& form, const FormLockState& locks, bool withLength);

// The dots box of the line and circle panels: the length or radius lock, when on, keeps all three on; otherwise
// the dots lock turns over and the interval lock takes the other state whenever both would be alike.
LockClick ClickDotsLock(const FormLockState& locks);
// The interval box of the line and circle panels: the same with the two roles exchanged.
LockClick ClickIntervalLock(const FormLockState& locks);
// The length (line) or radius (circle) box: switching it on locks all three; switching it off frees the count
// and keeps the interval locked.
LockClick ClickLengthLock(const FormLockState& locks);
// The arc's two boxes (lockId 539 or 541): the clicked lock turns over and the other takes its old state.
LockClick ClickArcLock(const FormLockState& locks, int lockId);

// A value entered in a spin control as the form may take it: within minimum ... maximum (an infinite value goes
// to the nearer bound); empty for a value that is not a number, which leaves the form as it is.
std::optional<double> SoundValue(double value, double minimum, double maximum);

// Each value control's change to the form, with the other controls' shown values where the rule reads them.
// Counts: with the dots and interval locks both on (only while the length lock is on) count and interval are
// kept and the path's size follows; otherwise the path stays and the count or interval follows.
void EditLineDots(FormLine& line, int dots, float shownInterval);
void EditLineInterval(FormLine& line, float paces, int shownDots);
void EditLineLength(FormLine& line, double feet);
void EditArcDots(FormArc& arc, int dots);
void EditArcInterval(FormArc& arc, float paces);
// Returns the number of sides used (at least 2); the arc's outline has one point more.
int EditArcSides(FormArc& arc, int sides);
void EditCircleDots(FormCircle& circle, int dots, float shownInterval);
void EditCircleInterval(FormCircle& circle, float paces, int shownDots);
void EditCircleRadius(FormCircle& circle, double feet);
// Returns the number of sides used (at least 3).
int EditCircleSides(FormCircle& circle, int sides);

} // namespace crv::misc
