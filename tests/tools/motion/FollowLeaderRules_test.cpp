// The follow-the-leader arithmetic apart from the tool: the course through the line's start positions and the
// drawn route, and each performer's stretch of it, as long as the route.

#include "foundation/Bezier.h"
#include "tools/motion/FollowLeaderRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using crv::misc::FollowLeaderCourse;
using crv::misc::FollowLeaderPaths;

namespace {

constexpr float kTolerance = 1e-3f;

Bezier Route(const std::vector<VECTOR3>& nodes)
{
    Bezier route(false);
    route.SetNodes(nodes);
    return route;
}

VECTOR3 Start(const Bezier& path)
{
    return *path.GetNodePosition(0);
}

VECTOR3 End(const Bezier& path)
{
    return *path.GetNodePosition(path.GetNumberOfNodes() - 1);
}

void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Three performers two units apart on the x axis: the tail at the origin, the leader at x = 4.
const std::vector<VECTOR3> kLine = { { 0, 0, 0 }, { 2, 0, 0 }, { 4, 0, 0 } };

struct Case {
    const char* name;
    std::vector<VECTOR3> starts;
    std::vector<VECTOR3> route;
    // Where each performer ends, in the order of the starts.
    std::vector<VECTOR3> ends;
    float length;
};

TEST(FollowLeaderPaths, EveryPerformerWalksTheRouteLengthAlongTheCourse)
{
    const Case cases[] = {
        // Straight ahead 8: each ends as far behind the leader as it stood.
        { "straight", kLine, { { 4, 0, 0 }, { 12, 0, 0 } }, { { 8, 0, 0 }, { 10, 0, 0 }, { 12, 0, 0 } }, 8.0f },
        // A route shorter than the line leaves the rear on the legs between the starts ahead of them.
        { "short route", kLine, { { 4, 0, 0 }, { 5, 0, 0 } }, { { 1, 0, 0 }, { 3, 0, 0 }, { 5, 0, 0 } }, 1.0f },
        // A turn: the followers go round the corner at the leader's start.
        { "turn", kLine, { { 4, 0, 0 }, { 4, 6, 0 } }, { { 4, 2, 0 }, { 4, 4, 0 }, { 4, 6, 0 } }, 6.0f },
        // A route of several nodes, the tail reaching into its first leg.
        { "two legs", kLine, { { 4, 0, 0 }, { 4, 3, 0 }, { 7, 3, 0 } }, { { 4, 2, 0 }, { 5, 3, 0 }, { 7, 3, 0 } },
            6.0f },
        // Performers not in a straight line: the course follows their own spacing (3-4-5 triangle).
        { "bent line", { { 0, 0, 0 }, { 3, 4, 0 }, { 3, 9, 0 } }, { { 3, 9, 0 }, { 3, 19, 0 } },
            { { 3, 9, 0 }, { 3, 14, 0 }, { 3, 19, 0 } }, 10.0f },
        // Two performers on one spot both walk the whole route.
        { "stacked", { { 2, 2, 0 }, { 2, 2, 0 } }, { { 2, 2, 0 }, { 6, 2, 0 } }, { { 6, 2, 0 }, { 6, 2, 0 } }, 4.0f },
        // One performer walks the route itself.
        { "alone", { { 1, 1, 0 } }, { { 1, 1, 0 }, { 1, 5, 0 } }, { { 1, 5, 0 } }, 4.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = FollowLeaderPaths(c.starts, Route(c.route));
        ASSERT_EQ(paths.size(), c.starts.size());
        for (size_t k = 0; k < paths.size(); ++k) {
            const std::string who = "performer " + std::to_string(k);
            ExpectNear(Start(*paths[k]), c.starts[k], who + " start");
            ExpectNear(End(*paths[k]), c.ends[k], who + " end");
            EXPECT_NEAR(paths[k]->GetLength(), c.length, kTolerance) << who;
        }
    }
}

TEST(FollowLeaderPaths, ARouteWithoutLengthLeavesEveryoneStanding)
{
    const Case cases[] = {
        { "single node", kLine, { { 4, 0, 0 } }, kLine, 0.0f },
        { "nodes on one point", kLine, { { 4, 0, 0 }, { 4, 0, 0 } }, kLine, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paths = FollowLeaderPaths(c.starts, Route(c.route));
        ASSERT_EQ(paths.size(), c.starts.size());
        for (size_t k = 0; k < paths.size(); ++k) {
            ASSERT_GE(paths[k]->GetNumberOfNodes(), 2);
            ExpectNear(Start(*paths[k]), c.starts[k], "start");
            ExpectNear(End(*paths[k]), c.ends[k], "end");
        }
    }
    EXPECT_TRUE(FollowLeaderPaths({}, Route({ { 0, 0, 0 }, { 1, 0, 0 } })).empty());
}

// The drawn curves keep their kind and control points on the course; the legs through the starts are straight.
TEST(FollowLeaderCourse, RunsThroughTheStartsThenKeepsTheDrawnCurves)
{
    Bezier route(false);
    route.AddNode({ 4, 0, 0 }, -1);
    route.AddNode({ 8, 4, 0 }, -1);
    route.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
    route.Recalculate();
    const VECTOR3 control0 = *route.GetSegment(0)->GetControlPoint(0);
    const VECTOR3 control1 = *route.GetSegment(0)->GetControlPoint(1);

    const Bezier course = FollowLeaderCourse(kLine, route);
    ASSERT_EQ(course.GetNumberOfNodes(), 4);
    for (int i = 0; i < 3; ++i)
        ExpectNear(*course.GetNodePosition(i), kLine[i], "start node");
    ExpectNear(*course.GetNodePosition(3), { 8, 4, 0 }, "route end");
    EXPECT_EQ(course.GetSegmentType(0), Bezier::kSegmentLine);
    EXPECT_EQ(course.GetSegmentType(1), Bezier::kSegmentLine);
    ASSERT_EQ(course.GetSegmentType(2), Bezier::kSegmentCurve);
    ExpectNear(*course.GetSegment(2)->GetControlPoint(0), control0, "first control point");
    ExpectNear(*course.GetSegment(2)->GetControlPoint(1), control1, "second control point");
    EXPECT_NEAR(course.GetLength(), 4.0f + route.GetLength(), kTolerance);

    // Each follower walks as far as the leader along the curve.
    const auto paths = FollowLeaderPaths(kLine, route);
    ASSERT_EQ(paths.size(), 3u);
    for (const auto& path : paths)
        EXPECT_NEAR(path->GetLength(), route.GetLength(), 2 * kTolerance);
    ExpectNear(End(*paths[2]), { 8, 4, 0 }, "leader end");
}

} // namespace
