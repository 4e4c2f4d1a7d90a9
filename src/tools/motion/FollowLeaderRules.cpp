#include "tools/motion/FollowLeaderRules.h"

#include "foundation/Bezier.h"

#include <algorithm>

namespace crv::misc {

namespace {

// Paths stand still on a zero length course: a path of two nodes at the point.
std::shared_ptr<Bezier> Standstill(const VECTOR3& at)
{
    auto path = std::make_shared<Bezier>(false);
    path->SetNodes(std::vector<VECTOR3> { at, at });
    return path;
}

} // namespace

Bezier FollowLeaderCourse(const std::vector<VECTOR3>& starts, const Bezier& route)
{
    Bezier course(false);
    // Fixed control points: the drawn curves keep their shape however the course grows in front of them.
    course.SetAutoControlPoints(false);
    for (const VECTOR3& start : starts)
        course.AddNode(start, -1);
    if (starts.empty())
        return course;
    for (int i = 1; i < route.GetNumberOfNodes(); ++i) {
        course.AddNode(*route.GetNodePosition(i), -1);
        const BezierSegment* drawn = route.GetSegment(i - 1);
        BezierSegment* copy = course.GetSegment(course.GetNumberOfSegments() - 1);
        if (drawn && copy && drawn->IsCurve()) {
            copy->SetType(Bezier::kSegmentCurve);
            copy->SetControlPoint(0, *drawn->GetControlPoint(0));
            copy->SetControlPoint(1, *drawn->GetControlPoint(1));
        }
        course.GetNode(course.GetNumberOfNodes() - 1)->SetSmooth(route.GetNode(i)->IsSmooth());
    }
    course.Recalculate();
    return course;
}

std::vector<std::shared_ptr<Bezier>> FollowLeaderPaths(const std::vector<VECTOR3>& starts, const Bezier& route)
{
    std::vector<std::shared_ptr<Bezier>> paths;
    if (starts.empty())
        return paths;
    const Bezier course = FollowLeaderCourse(starts, route);
    const int leader = static_cast<int>(starts.size()) - 1;
    if (route.GetNumberOfNodes() < 2 || course.GetLength() <= 0.0f || route.GetLength() <= 0.0f) {
        for (const VECTOR3& start : starts)
            paths.push_back(Standstill(start));
        return paths;
    }
    // The share of the course up to the leader's start; the rest is the drawn route.
    const float lead = course.GetPercentAtNode(leader);
    for (int k = 0; k <= leader; ++k) {
        const float from = course.GetPercentAtNode(k);
        const float to = k == leader ? 1.0f : std::min(1.0f, from + (1.0f - lead));
        Bezier rest(course);
        std::shared_ptr<Bezier> path = rest.SplitAt(to);
        if (from > 0.0f && to > 0.0f) {
            path->SplitAt(from / to);
        }
        if (path->GetNumberOfNodes() < 2) {
            paths.push_back(Standstill(starts[k]));
            continue;
        }
        path->SetStateNormal();
        paths.push_back(path);
    }
    return paths;
}

} // namespace crv::misc
