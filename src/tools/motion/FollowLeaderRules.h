#pragma once
// The arithmetic of the follow-the-leader move, apart from the tool and its widgets: the course that the line
// walks (the straight legs through the performers' start positions, tail first, then the leader's drawn route)
// and each performer's share of it. Every performer walks the length of the drawn route, so the line keeps its
// spacing measured along the course.

#include "foundation/VECTOR3.h"

#include <memory>
#include <vector>

class Bezier;

namespace crv::misc {

// The course through the start positions (tail first, the leader last), joined by straight legs, and then the
// route's nodes after its first one, with the route's segment kinds and control points. The route's first node
// stands for the leader's start and is not repeated. Empty without any start.
Bezier FollowLeaderCourse(const std::vector<VECTOR3>& starts, const Bezier& route);

// One path for each start position, in their order: the stretch of the course from that performer's own start that
// is as long as the drawn route. Only performers that exist give a start, so a missing member shifts nobody: each
// performer follows the one before it in the list. A route without length (or with a single node) leaves every
// performer standing at its start.
std::vector<std::shared_ptr<Bezier>> FollowLeaderPaths(const std::vector<VECTOR3>& starts, const Bezier& route);

} // namespace crv::misc
