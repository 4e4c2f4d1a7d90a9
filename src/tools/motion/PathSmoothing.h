#pragma once
// "Smooth Paths" of the paths tool apart from its panel: over a range of the drill (start S, end E, both subset
// starts) every performer of a group walks one straight line at an even pace from where it stands at S to where it
// stands at E; only set starts stay inside the range, and every path there becomes a two-node straight line.

#include "foundation/CountPosition.h"
#include "foundation/VECTOR3.h"

class Group;

namespace crv::misc {

// Where a performer crossing from a to b at an even pace stands after `counts` of `total` counts (a when total
// is 0).
VECTOR3 EvenPacePoint(const VECTOR3& a, const VECTOR3& b, int counts, int total);
// Starts the subsets of S and of E for every member that lacks them (the rest keep their motion).
void StartSmoothingSubsets(const Group& group, const CountPosition& start, const CountPosition& end);
// Smooths the members' paths from S up to E; the subsets must have been started. A range of one subset only
// straightens that subset's paths; an empty range changes nothing.
void SmoothPaths(const Group& group, const CountPosition& start, const CountPosition& end);

} // namespace crv::misc
