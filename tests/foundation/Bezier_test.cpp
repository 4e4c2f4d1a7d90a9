#include "foundation/Bezier.h"

#include "platform/json/wxJSONValue.h"
#include "support/LogRecorder.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/log.h>

#include <cmath>
#include <sstream>

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const VECTOR3& a, const VECTOR3& b, float eps = kEps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Bezier Polyline(const std::vector<VECTOR3>& points)
{
    Bezier b(false);
    b.SetNodes(points);
    return b;
}

// A quarter circle of radius 1 from (1, 0) to (0, 1) as one cubic with its usual control points.
Bezier QuarterCircle()
{
    Bezier b = Polyline({ { 1, 0, 0 }, { 0, 1, 0 } });
    b.SetAutoControlPoints(false);
    b.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
    const float k = 0.5522847f;
    *b.GetSegment(0)->GetControlPoint(0) = { 1, k, 0 };
    *b.GetSegment(0)->GetControlPoint(1) = { k, 1, 0 };
    b.Recalculate();
    return b;
}

// Three nodes: a curved segment followed by a straight one, with hand-set control points.
Bezier MixedPath()
{
    Bezier b = Polyline({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 3, 0 } });
    b.SetAutoControlPoints(false);
    b.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
    *b.GetSegment(0)->GetControlPoint(0) = { 1, 2, 0 };
    *b.GetSegment(0)->GetControlPoint(1) = { 3, -2, 0 };
    b.Recalculate();
    return b;
}

std::vector<float> Crossings(const Bezier& b, int axis, float value, float tol = 0.005f)
{
    return *b.GetCrossings(axis, value, tol);
}

} // namespace

TEST(Bezier, ConstructionDefaults)
{
    Bezier empty(false);
    EXPECT_EQ(empty.GetNumberOfNodes(), 0);
    EXPECT_EQ(empty.GetState(), Bezier::kStateNormal);
    EXPECT_EQ(empty.GetColour(), VECTOR4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(empty.GetLineWidth(), 1.0f);
    EXPECT_TRUE(empty.GetAutoControlPoints());
    EXPECT_EQ(empty.GetCurrentSegment(), 0);
    ExpectNear(empty.GetPointAt(0.5f), { 0, 0, 0 });

    Bezier two(true);
    EXPECT_EQ(two.GetNodeCount(), 2);
    EXPECT_EQ(two.GetSegmentType(0), Bezier::kSegmentLine);
    EXPECT_EQ(two.GetSegmentType(1), 0);
    EXPECT_EQ(two.GetSegment(-1), nullptr);
    EXPECT_EQ(two.GetNodePosition(2), nullptr);
    EXPECT_FLOAT_EQ(two.GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(two.GetAngleAt(0.5f), 0.0f);

    Bezier fromPoints(2, { new VECTOR3(1, 1, 0), new VECTOR3(1, 1, 0) });
    EXPECT_EQ(fromPoints.GetNumberOfNodes(), 2);
    ExpectNear(*fromPoints.GetNodePosition(1), { 1, 1, 0 });
}

TEST(Bezier, PointAngleAndLengthAlongAStraightPath)
{
    const Bezier b = Polyline({ { 0, 0, 0 }, { 8, 0, 0 }, { 8, 6, 0 } });
    EXPECT_FLOAT_EQ(b.GetLength(), 14.0f);
    struct Case {
        float fraction;
        VECTOR3 point;
        float angle;
    } cases[] = {
        { 0.0f, { 0, 0, 0 }, 90 },
        { 0.25f, { 3.5f, 0, 0 }, 90 },
        { 8.0f / 14.0f - 0.01f, { 8 - 0.14f, 0, 0 }, 90 },
        { 11.0f / 14.0f, { 8, 3, 0 }, 180 },
        { 1.0f, { 8, 6, 0 }, 180 },
        { 1.5f, { 0, 0, 0 }, 180 }, // outside 0..1: the first node
        { -0.1f, { 0, 0, 0 }, 90 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(b.GetPointAt(c.fraction), c.point);
        EXPECT_NEAR(b.GetAngleAt(c.fraction), c.angle, 1e-3);
    }
    EXPECT_NEAR(b.GetPercentAtNode(1), 8.0f / 14.0f, 1e-6);
    EXPECT_FLOAT_EQ(b.GetPercentAtNode(2), 1.0f);
    EXPECT_FLOAT_EQ(b.GetPercentAtNode(3), -1.0f);
}

TEST(Bezier, AnglesCoverEveryDirection)
{
    struct Case {
        VECTOR3 to;
        float angle;
    } cases[] = { { { 0, -1, 0 }, 0 }, { { 1, 0, 0 }, 90 }, { { 0, 1, 0 }, 180 }, { { -1, 0, 0 }, 270 },
        { { 1, 1, 0 }, 135 }, { { -1, -1, 0 }, 315 } };
    for (const auto& c : cases)
        EXPECT_NEAR(Polyline({ { 0, 0, 0 }, c.to }).GetAngleAt(0.5f), c.angle, 1e-3) << c.to.x << "," << c.to.y;
}

TEST(Bezier, CubicPathsGoByLengthNotByParameter)
{
    // Control points bunched near the end make the parameter run unevenly; halfway by length is still the middle.
    Bezier uneven = Polyline({ { 0, 0, 0 }, { 3, 0, 0 } });
    uneven.SetAutoControlPoints(false);
    uneven.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
    *uneven.GetSegment(0)->GetControlPoint(0) = { 2.5f, 0, 0 };
    *uneven.GetSegment(0)->GetControlPoint(1) = { 2.5f, 0, 0 };
    uneven.Recalculate();
    EXPECT_NEAR(uneven.GetLength(), 3.0f, 1e-4);
    ExpectNear(uneven.GetPointAt(0.5f), { 1.5f, 0, 0 }, 2e-3f);

    const Bezier arc = QuarterCircle();
    EXPECT_NEAR(arc.GetLength(), M_PI / 2, 2e-3);
    struct Case {
        float fraction;
        VECTOR3 point;
        float angle;
    } cases[] = {
        { 0.0f, { 1, 0, 0 }, 180 },
        { 0.5f, { 0.70711f, 0.70711f, 0 }, 225 },
        { 1.0f / 3.0f, { 0.86603f, 0.5f, 0 }, 210 },
        { 1.0f, { 0, 1, 0 }, 270 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(arc.GetPointAt(c.fraction), c.point, 2e-3f);
        EXPECT_NEAR(arc.GetAngleAt(c.fraction), c.angle, 0.5);
    }
}

TEST(Bezier, AutomaticControlPointsPassSmoothlyThroughNodes)
{
    Bezier b = Polyline({ { 0, 0, 0 }, { 2, 2, 0 }, { 4, 0, 0 } });
    b.SetAllSegmentTypes(Bezier::kSegmentCurve);
    // The tangent at the middle node runs parallel to the line through its neighbours: straight along +x.
    EXPECT_NEAR(b.GetAngleAt(b.GetPercentAtNode(1) - 1e-4f), 90, 0.5);
    EXPECT_NEAR(b.GetAngleAt(b.GetPercentAtNode(1) + 1e-4f), 90, 0.5);
    ExpectNear(b.GetPointAt(b.GetPercentAtNode(1)), { 2, 2, 0 }, 1e-3f);
    EXPECT_GT(b.GetLength(), 2 * std::sqrt(8.0f));

    // A lone curve has nothing to fit to: it keeps the bend it was given.
    Bezier lone = Polyline({ { 0, 0, 0 }, { 3, 0, 0 } });
    lone.SetSegmentTypeAfter(Bezier::kSegmentCurve, 0);
    EXPECT_GT(lone.GetLength(), 3.1f);
}

TEST(Bezier, SegmentKinds)
{
    Bezier b = Polyline({ { 0, 0, 0 }, { 3, 0, 0 } });
    b.SetAutoControlPoints(false);
    b.SetSegmentTypeAfter(Bezier::kSegmentCurve, -1);
    ASSERT_EQ(b.GetSegmentType(0), Bezier::kSegmentCurve);
    // A third of the chord from each end, turned 45 degrees: both bulge to the same side.
    const float d = 0.99f / std::sqrt(2.0f);
    ExpectNear(*b.GetSegment(0)->GetControlPoint(0), { d, d, 0 });
    ExpectNear(*b.GetSegment(0)->GetControlPoint(1), { 3 - d, d, 0 });
    EXPECT_GT(b.GetLength(), 3.0f);

    crvtest::LogRecorder log;
    b.SetSegmentTypeAfter(7, 0);
    EXPECT_TRUE(log.Has("Bezier::SetSegmentTypeAfter switch defaulted"));
    EXPECT_EQ(b.GetSegmentType(0), Bezier::kSegmentCurve);

    b.SetAllSegmentTypes(Bezier::kSegmentLine);
    EXPECT_EQ(b.GetSegmentType(0), Bezier::kSegmentLine);
    EXPECT_FLOAT_EQ(b.GetLength(), 3.0f);
}

TEST(Bezier, AddAndDeleteNodes)
{
    Bezier b(false);
    b.AddNode({ 0, 0, 0 }, -1);
    EXPECT_EQ(b.GetNumberOfSegments(), 0);
    b.AddNode({ 4, 0, 0 }, -1);
    b.AddNode({ 2, 2, 0 }, 0); // between the two
    ASSERT_EQ(b.GetNumberOfNodes(), 3);
    ExpectNear(*b.GetNodePosition(1), { 2, 2, 0 });
    EXPECT_NEAR(b.GetLength(), 2 * std::sqrt(8.0f), 1e-5);

    b.SetCurrentSegment(1);
    b.DeleteNode(2); // the last node takes the segment before it
    EXPECT_EQ(b.GetNumberOfNodes(), 2);
    EXPECT_EQ(b.GetNumberOfSegments(), 1);
    EXPECT_EQ(b.GetCurrentSegment(), 0);
    b.DeleteNode(0); // never below two nodes
    EXPECT_EQ(b.GetNumberOfNodes(), 2);
    ExpectNear(*b.GetNodePosition(1), { 2, 2, 0 });
}

TEST(Bezier, MoveNodeCreatesOnlyTheFirstTwo)
{
    crvtest::LogRecorder log;
    Bezier b(false);
    b.MoveNode(VECTOR2(1, 2), 1, true);
    EXPECT_TRUE(log.Has("Bezier::MoveNode node at position 1 can't be found, creating."));
    ASSERT_EQ(b.GetNumberOfNodes(), 2);
    ExpectNear(*b.GetNodePosition(0), { 1, 2, 0 });
    b.MoveNode(5, 2, 1, true);
    EXPECT_FLOAT_EQ(b.GetLength(), 4.0f);
    b.MoveNode(9, 9, 4, true);
    EXPECT_EQ(b.GetNumberOfNodes(), 2);
    b.MoveNode(9, 9, -1, true);
    EXPECT_EQ(b.GetNumberOfNodes(), 2);
    ExpectNear(*b.GetNodePosition(1), { 5, 2, 0 });
}

TEST(Bezier, MoveHandleMirrorsAcrossSmoothNodes)
{
    Bezier b = Polyline({ { 0, 0, 0 }, { 2, 0, 0 }, { 4, 0, 0 } });
    b.SetAllSegmentTypes(Bezier::kSegmentCurve);
    b.GetNode(1)->SetSmooth(true);
    const int cp0OfSegment1[] = { Bezier::kPickControlPoint, 1, 0 };
    b.MoveHandle(3, cp0OfSegment1, { 3, 1, 0 }, true);
    EXPECT_FALSE(b.GetAutoControlPoints());
    ExpectNear(*b.GetSegment(1)->GetControlPoint(0), { 3, 1, 0 });
    ExpectNear(*b.GetSegment(0)->GetControlPoint(1), { 1, -1, 0 });

    b.GetNode(1)->SetSmooth(false);
    b.MoveHandle(3, cp0OfSegment1, { 3, 2, 0 }, true);
    ExpectNear(*b.GetSegment(0)->GetControlPoint(1), { 1, -1, 0 });

    const int node2[] = { Bezier::kPickNode, 2 };
    b.MoveHandle(2, node2, { 4, 3, 7 }, true);
    ExpectNear(*b.GetNodePosition(2), { 4, 3, 0 });
    // Malformed pick records do nothing.
    const int bad[] = { Bezier::kPickControlPoint, 9, 0 };
    b.MoveHandle(3, bad, { 0, 0, 0 }, true);
    b.MoveHandle(1, cp0OfSegment1, { 0, 0, 0 }, true);
    b.MoveHandle(2, nullptr, { 0, 0, 0 }, true);
    ExpectNear(*b.GetSegment(1)->GetControlPoint(0), { 3, 2, 0 });
}

TEST(Bezier, HandlePick)
{
    Bezier b = Polyline({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 } });
    const int segment1[] = { Bezier::kPickSegment, 1 };
    b.HandlePick(2, segment1, { 4, 1, 0 }, wxMOD_NONE);
    EXPECT_EQ(b.GetCurrentSegment(), 1);
    EXPECT_EQ(b.GetNumberOfNodes(), 3);

    const int segment0[] = { Bezier::kPickSegment, 0 };
    b.HandlePick(2, segment0, { 1, 0.2f, 0 }, wxMOD_ALT);
    ASSERT_EQ(b.GetNumberOfNodes(), 4);
    ExpectNear(*b.GetNodePosition(1), { 1, 0, 0 });
    EXPECT_EQ(b.GetCurrentSegment(), 0);

    // Control point 1 of segment 2 belongs to node 3; Ctrl alone leaves the flag alone.
    const int cp[] = { Bezier::kPickControlPoint, 2, 1 };
    b.HandlePick(3, cp, {}, wxMOD_NONE);
    EXPECT_TRUE(b.GetNode(3)->IsSmooth());
    b.HandlePick(3, cp, {}, wxMOD_CONTROL);
    EXPECT_TRUE(b.GetNode(3)->IsSmooth());
    b.HandlePick(3, cp, {}, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_FALSE(b.GetNode(3)->IsSmooth());
}

TEST(Bezier, SplitSegmentKeepsTheCurve)
{
    Bezier b = MixedPath();
    const Bezier before = b;
    ASSERT_TRUE(b.SplitSegment(0));
    ASSERT_EQ(b.GetNumberOfNodes(), 4);
    EXPECT_EQ(b.GetCurrentSegment(), 0);
    EXPECT_NEAR(b.GetPercentAtNode(1), before.GetPercentAtNode(1) / 2, 1e-3);
    EXPECT_NEAR(b.GetLength(), before.GetLength(), 1e-3);
    for (float f = 0.0f; f <= 1.0f; f += 0.125f)
        ExpectNear(b.GetPointAt(f), before.GetPointAt(f), 5e-3f);

    crvtest::LogRecorder log;
    EXPECT_FALSE(b.SplitSegment(3));
    EXPECT_TRUE(log.Has("Bezier::SplitSegment(3) segment + 1 does not exist.  requested segment cannot be split"));
}

TEST(Bezier, SplitAtKeepsTheShape)
{
    const Bezier whole = MixedPath();
    const float length = whole.GetLength();
    for (float cut : { 0.1f, 0.37f, whole.GetPercentAtNode(1), 0.8f }) {
        SCOPED_TRACE(cut);
        Bezier rest = whole;
        const auto front = rest.SplitAt(cut);
        ASSERT_TRUE(front);
        EXPECT_NEAR(front->GetLength() + rest.GetLength(), length, 2e-3);
        EXPECT_NEAR(front->GetLength(), cut * length, 2e-3);
        ExpectNear(*front->GetNodePosition(front->GetNumberOfNodes() - 1), *rest.GetNodePosition(0), 0);
        for (float f = 0.0f; f <= 1.0f; f += 0.25f) {
            ExpectNear(front->GetPointAt(f), whole.GetPointAt(f * cut), 5e-3f);
            ExpectNear(rest.GetPointAt(f), whole.GetPointAt(cut + f * (1 - cut)), 5e-3f);
        }
    }

    Bezier straight = Polyline({ { 1, 2, 0 }, { 5, 2, 0 } });
    const auto front = straight.SplitAt(0.25f);
    ExpectNear(*front->GetNodePosition(1), { 2, 2, 0 });
    ExpectNear(*straight.GetNodePosition(0), { 2, 2, 0 });
    EXPECT_FLOAT_EQ(straight.GetLength(), 3.0f);

    const auto all = straight.SplitAt(1.0f);
    EXPECT_EQ(all->GetNumberOfNodes(), 2);
    EXPECT_EQ(straight.GetNumberOfNodes(), 0);
}

TEST(Bezier, MirrorAboutACentreOrTheNodesBox)
{
    Bezier b = MixedPath();
    const VECTOR3 centre(1, 1, 0);
    b.Mirror(0, &centre);
    ExpectNear(*b.GetNodePosition(2), { -2, 3, 0 });
    ExpectNear(*b.GetSegment(0)->GetControlPoint(0), { 1, 2, 0 });
    ExpectNear(*b.GetSegment(0)->GetControlPoint(1), { -1, -2, 0 });

    b.Mirror(1, nullptr); // the nodes span y 0..3: about 1.5
    ExpectNear(*b.GetNodePosition(0), { 2, 3, 0 });
    ExpectNear(*b.GetNodePosition(2), { -2, 0, 0 });
    EXPECT_NEAR(b.GetLength(), MixedPath().GetLength(), 1e-4);
}

TEST(Bezier, CopyIsDeep)
{
    Bezier a = MixedPath();
    a.SetStateEdit();
    a.SetColour({ 1, 0, 0, 1 });
    a.SetLineWidth(3);
    a.SetCurrentSegment(1);
    Bezier b(true);
    b = a;
    b.GetNodePosition(0)->x = 100;
    b.GetSegment(0)->GetControlPoint(0)->x = 100;
    EXPECT_FLOAT_EQ(a.GetNodePosition(0)->x, 0);
    EXPECT_FLOAT_EQ(a.GetSegment(0)->GetControlPoint(0)->x, 1);
    EXPECT_EQ(b.GetState(), Bezier::kStateEdit);
    EXPECT_EQ(b.GetColour(), VECTOR4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(b.GetLineWidth(), 3);
    EXPECT_EQ(b.GetCurrentSegment(), 1);
    EXPECT_FALSE(b.GetAutoControlPoints());
}

// A line's samples are its two ends, a curve's many: they follow the segment when its kind changes, when it is
// split and when the path is copied.
TEST(Bezier, SamplesFollowTheSegmentsKindSplitAndCopy)
{
    Bezier b = MixedPath();
    const Bezier before = b;
    auto ends = [](const Bezier& path, int s) {
        const BezierSamples samples = path.GetSegment(s)->GetSamples();
        return std::vector<VECTOR3> { samples.front(), samples.back() };
    };
    ASSERT_EQ(b.GetSegment(0)->GetSamples().size(), BezierSegment::kCurveSamples + 1u);
    ASSERT_EQ(b.GetSegment(1)->GetSamples().size(), 2u);

    b.SetSegmentTypeAfter(Bezier::kSegmentLine, 0);
    b.SetSegmentTypeAfter(Bezier::kSegmentCurve, 1);
    EXPECT_EQ(b.GetSegment(0)->GetSamples().size(), 2u);
    EXPECT_EQ(ends(b, 0), (std::vector<VECTOR3> { { 0, 0, 0 }, { 4, 0, 0 } }));
    EXPECT_FLOAT_EQ(b.GetSegment(0)->GetLength(), 4.0f);
    EXPECT_EQ(b.GetSegment(1)->GetSamples().size(), BezierSegment::kCurveSamples + 1u);
    EXPECT_EQ(ends(b, 1), (std::vector<VECTOR3> { { 4, 0, 0 }, { 4, 3, 0 } }));
    // The copy taken before keeps its own samples.
    EXPECT_EQ(before.GetSegment(0)->GetSamples().size(), BezierSegment::kCurveSamples + 1u);
    EXPECT_EQ(ends(before, 1), (std::vector<VECTOR3> { { 4, 0, 0 }, { 4, 3, 0 } }));
    EXPECT_EQ(before.GetSegment(1)->GetSamples().size(), 2u);

    // Splitting the line leaves two lines meeting at the cut, and the path measures as before.
    b.SetSegmentTypeAfter(Bezier::kSegmentLine, 1);
    ASSERT_TRUE(b.SplitSegment(0));
    ASSERT_EQ(b.GetNumberOfSegments(), 3);
    EXPECT_EQ(ends(b, 0), (std::vector<VECTOR3> { { 0, 0, 0 }, { 2, 0, 0 } }));
    EXPECT_EQ(ends(b, 1), (std::vector<VECTOR3> { { 2, 0, 0 }, { 4, 0, 0 } }));
    EXPECT_FLOAT_EQ(b.GetLength(), 7.0f);
    ExpectNear(b.GetPointAt(3.0f / 7.0f), { 3, 0, 0 });
    EXPECT_NEAR(b.GetPercentNearest({ 4, 1.5f, 0 }), 5.5f / 7.0f, 1e-6f);
    EXPECT_NEAR(b.GetSegment(1)->ParameterAtDistance(0.5f), 0.25f, 1e-6f);
}

TEST(Bezier, CrossingsOfADiamond)
{
    // The block form's outline: a closed diamond, its last node repeating the first.
    const Bezier diamond = Polyline({ { 0, -2, 0 }, { 2, 0, 0 }, { 0, 2, 0 }, { -2, 0, 0 }, { 0, -2, 0 } });
    struct Case {
        int axis;
        float value;
        std::vector<float> expected;
    } cases[] = {
        { 0, -2.0f, {} }, // touches the left corner only
        { 0, -1.25f, { -0.75f, 0.75f } },
        { 0, 0.25f, { -1.75f, 1.75f } },
        { 0, 0.0f, { -2.0f, 2.0f } }, // through the bottom and top corners
        { 0, 2.5f, {} },
        { 1, 2.0f, {} }, // touches the top corner only
        { 1, 0.5f, { -1.5f, 1.5f } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.value);
        const auto got = Crossings(diamond, c.axis, c.value, 0.75f / 32);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5);
    }
}

TEST(Bezier, CrossingsAlternateOnEdgesAndConcaveOutlines)
{
    // A U shape: a notch from the top down to y 2 between x 1 and 3.
    const Bezier u = Polyline({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 }, { 3, 4, 0 }, { 3, 2, 0 }, { 1, 2, 0 },
        { 1, 4, 0 }, { 0, 4, 0 }, { 0, 0, 0 } });
    const Bezier square = Polyline({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 }, { 0, 0, 0 } });
    // A lasso path as the selection leaves it: not closed by a repeated node.
    const Bezier lasso = Polyline({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 }, { 2, 1, 0 }, { 0, 4, 0 } });
    struct Case {
        const Bezier* path;
        int axis;
        float value;
        std::vector<float> expected;
    } cases[] = {
        { &u, 1, 3.0f, { 0, 1, 3, 4 } },
        { &u, 1, 2.0f, { 0, 4 } }, // along the notch's floor: all of it is inside or on the outline
        { &u, 0, 2.0f, { 0, 2 } },
        { &u, 0, 1.0f, { 0, 4 } }, // along the notch's side
        { &square, 0, 2.0f, { 0, 2 } }, // along the right edge: the edge itself
        { &square, 0, 0.0f, { 0, 2 } },
        { &square, 1, 1.0f, { 0, 2 } },
        { &lasso, 0, 1.0f, { 0, 2.5f } },
        { &lasso, 0, 2.0f, { 0, 1 } }, // through the inner corner
        { &lasso, 0, 3.0f, { 0, 2.5f } },
        { &lasso, 0, 4.0f, { 0, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " at " << c.value);
        const auto got = Crossings(*c.path, c.axis, c.value);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5);
    }
    EXPECT_TRUE(Crossings(Polyline({ { 0, 0, 0 }, { 3, 3, 0 } }), 0, 1.0f).size() < 2);
    EXPECT_TRUE(Crossings(Bezier(false), 0, 0.0f).empty());
}

namespace {

// A holder writing its path through the shared-pointer form, as forms and motion paths do.
struct Holder {
    std::shared_ptr<Bezier> a;
    std::shared_ptr<Bezier> b;
    std::shared_ptr<Bezier> none;
    template <class Archive> void serialize(Archive& ar, const unsigned int)
    {
        ar& a;
        ar& b;
        ar& none;
    }
};

} // namespace

TEST(Bezier, ArchiveRoundTrip)
{
    Holder out;
    out.a = std::make_shared<Bezier>(MixedPath());
    out.a->GetNode(1)->SetSmooth(true);
    out.a->SetStateEdit();
    out.a->SetColour({ 0, 0, 0, 1 });
    out.a->SetLineWidth(3);
    out.a->SetCurrentSegment(1);
    out.b = out.a; // shared before writing
    std::stringstream text;
    {
        boost::archive::text_oarchive oa(text);
        oa << out;
    }
    Holder in;
    {
        boost::archive::text_iarchive ia(text);
        ia >> in;
    }
    ASSERT_TRUE(in.a && in.b);
    EXPECT_FALSE(in.none);
    EXPECT_NE(in.a, in.b); // untracked: one path per holder
    EXPECT_EQ(in.a->GetNumberOfNodes(), 3);
    EXPECT_EQ(in.a->GetSegmentType(0), Bezier::kSegmentCurve);
    EXPECT_TRUE(in.a->GetNode(1)->IsSmooth());
    EXPECT_FALSE(in.a->GetAutoControlPoints());
    EXPECT_EQ(in.a->GetState(), Bezier::kStateEdit);
    EXPECT_EQ(in.a->GetColour(), VECTOR4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(in.a->GetLineWidth(), 3);
    EXPECT_EQ(in.a->GetCurrentSegment(), 1);
    EXPECT_FLOAT_EQ(in.b->GetLength(), out.a->GetLength());
    for (float f = 0.0f; f <= 1.0f; f += 0.25f)
        ExpectNear(in.a->GetPointAt(f), out.a->GetPointAt(f), 1e-6f);
}

TEST(Bezier, TruncatedOrCorruptRecordLeavesThePathAsItWas)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive oa(text);
        const Bezier path = MixedPath();
        oa << path;
    }
    const std::string full = text.str();
    std::string badKind = full;
    // The first segment's kind (3) follows the last node's smooth flag; make it a kind no path has.
    const auto pos = badKind.rfind(" 3 ");
    ASSERT_NE(pos, std::string::npos);
    badKind.replace(pos, 3, " 9 ");

    for (const std::string& broken : { full.substr(0, full.size() * 2 / 3), badKind }) {
        Bezier target = Polyline({ { 7, 7, 0 }, { 8, 8, 0 } });
        std::stringstream in(broken);
        EXPECT_THROW(
            {
                boost::archive::text_iarchive ia(in);
                target.LoadFromArchive(ia);
            },
            boost::archive::archive_exception);
        ASSERT_EQ(target.GetNumberOfNodes(), 2);
        ExpectNear(*target.GetNodePosition(0), { 7, 7, 0 });
    }
}

TEST(Bezier, JsonRoundTrip)
{
    wxJSONValue move;
    Polyline({ { 1, 2, 0 }, { 5, 2, 0 } }).EmitJson(move);
    EXPECT_EQ(move["path"]["type"].AsString(), "line");
    EXPECT_EQ(move["path"].Size(), 1);

    Bezier curve = MixedPath();
    curve.GetNode(1)->SetSmooth(true);
    curve.EmitJson(move);
    EXPECT_FLOAT_EQ(move["path"]["nodes"][2][1].AsFloat(), 30.0f); // feet
    Bezier read(true);
    ASSERT_TRUE(read.ConvertJson(move["path"]));
    EXPECT_EQ(read.GetNumberOfNodes(), 3);
    EXPECT_EQ(read.GetSegmentType(0), Bezier::kSegmentCurve);
    EXPECT_TRUE(read.GetNode(1)->IsSmooth());
    EXPECT_NEAR(read.GetLength(), curve.GetLength(), 1e-4);
    for (float f = 0.0f; f <= 1.0f; f += 0.25f)
        ExpectNear(read.GetPointAt(f), curve.GetPointAt(f), 1e-4f);

    // Integers are as good as floating values.
    wxJSONValue path;
    path["type"] = "curve";
    path["nodes"][0][0] = 0;
    path["nodes"][0][1] = 0;
    path["nodes"][1][0] = 30;
    path["nodes"][1][1] = 40;
    ASSERT_TRUE(read.ConvertJson(path));
    EXPECT_FLOAT_EQ(read.GetLength(), 5.0f);
}

TEST(Bezier, MalformedJsonKeepsThePath)
{
    crvtest::LogRecorder log;
    const Bezier original = MixedPath();
    wxJSONValue notObject(3);
    wxJSONValue oneNode;
    oneNode["nodes"][0][0] = 1;
    oneNode["nodes"][0][1] = 1;
    wxJSONValue badPoint;
    badPoint["nodes"][0][0] = 1;
    badPoint["nodes"][0][1] = 1;
    badPoint["nodes"][1] = "far away";
    for (const wxJSONValue* bad : { &notObject, &oneNode, &badPoint }) {
        Bezier b = original;
        EXPECT_FALSE(b.ConvertJson(*bad));
        EXPECT_EQ(b.GetNumberOfNodes(), 3);
        EXPECT_FLOAT_EQ(b.GetLength(), original.GetLength());
    }
    EXPECT_TRUE(log.Has("Bezier::ConvertJson"));
}
