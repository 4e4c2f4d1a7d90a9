#pragma once
// What the clone panel does to a clone form, apart from its widgets: the ranges of its value controls, each value
// control's change, and which control point "Delete Dot" removes. The panel adds the guard, the undo record, the
// redraw and the refresh around these.

class FormClone;

namespace crv::misc {

constexpr int kMinClones = 1;
constexpr int kMaxClones = 100;
constexpr int kMaxCloneOffset = 100;
constexpr float kMaxCloneRotation = 360.0f;

// The number of copies brought into 1 ... 100.
void EditCloneCount(FormClone& clone, int count);
// The shift along axis 0 (x) or 1 (y), in paces, brought into -100 ... 100.
void EditCloneOffset(FormClone& clone, int axis, int paces);
// The turn from copy to copy, in degrees, brought into -360 ... 360; a value that is not a number is refused
// (false) and the form stays as it is.
bool EditCloneRotation(FormClone& clone, double degrees);

// Whether "Delete Dot" on the control point of that index removes it: the index names one of the points, and a
// path keeps at least two.
bool DeletesControlPoint(int index, int points);
// Removes that control point and lays the copies out again; false, and the form stays as it is, when it may not go.
bool DeleteControlPoint(FormClone& clone, int index);
// The control point the "Current Dot:" choice shows once the form has that many: the one chosen while it is still
// there, the first otherwise.
int ShownControlPoint(int chosen, int points);

} // namespace crv::misc
