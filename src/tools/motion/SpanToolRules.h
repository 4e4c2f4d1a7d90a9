#pragma once
// What the revert and switch panels share apart from their controls: the start of a subset as a drill moment
// and the rotation the switch may use.

#include "foundation/CountPosition.h"

namespace crv::misc {

// The subset's first count as a moment of the drill.
CountPosition SubsetStart(int set, int subset);
// The rotation of a switch over n members: 1 .. n - 1, a larger value (left from a larger selection) clamped
// to n - 1; 0 when fewer than two members leave nothing to rotate.
int SwitchRotation(int requested, int members);

} // namespace crv::misc
