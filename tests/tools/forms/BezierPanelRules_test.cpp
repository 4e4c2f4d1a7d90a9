// The multi-curve panel's rules apart from its widgets: finishing a curve, the segment edits with the dots placed
// again by the locks, and the lock boxes.

#include "forms/FormBezier.h"
#include "forms/FormsFixture.h"
#include "foundation/Bezier.h"
#include "tools/forms/BezierPanelRules.h"
#include "tools/forms/FormPanelRules.h"

using namespace crv::misc;
using formtest::FormsFixture;

namespace {

class CurvePanelRules : public FormsFixture { };

constexpr float kPace = 0.1875f;

// A curve through the points with straight segments and the default spacing (3 paces, interval locked).
std::shared_ptr<FormBezier> Curve(const std::vector<VECTOR3>& points)
{
    auto curve = std::make_shared<FormBezier>(3.0f);
    curve->SetName(formtest::kFormName);
    for (const VECTOR3& p : points)
        curve->AddNode(p);
    curve->SetInterval(curve->GetInterval());
    return curve;
}

int DotsAt(float length, float paces)
{
    return static_cast<int>(length / (paces * kPace) + 1e-4f) + 1;
}

} // namespace

TEST_F(CurvePanelRules, FinishingGivesEveryCurveTenDotsOverItsCurvedPath)
{
    for (float interval : { 1.0f, 3.0f, 50.0f }) {
        SCOPED_TRACE(interval);
        auto curve = Curve({ { 0, 0, 0 }, { 2, 2, 0 }, { 4, 0, 0 } });
        curve->SetInterval(interval);
        const float straight = curve->GetBezier()->GetLength();
        FinishCurve(*curve);
        const Bezier& path = *curve->GetBezier();
        EXPECT_EQ(path.GetSegmentType(0), Bezier::kSegmentCurve);
        EXPECT_EQ(path.GetSegmentType(1), Bezier::kSegmentCurve);
        EXPECT_GT(path.GetLength(), straight);
        EXPECT_EQ(curve->GetNumberOfDots(), 10);
        EXPECT_EQ(curve->GetDotCount(), 10);
        EXPECT_NEAR(curve->GetInterval() * kPace * 9.0f, path.GetLength(), 1e-4);
        // The last dot stands on the last node.
        EXPECT_NEAR(curve->GetDotPosition(9).x, 4.0f, 1e-3);
        EXPECT_NEAR(curve->GetDotPosition(9).y, 0.0f, 1e-3);
    }
}

TEST_F(CurvePanelRules, StraighteningASegmentFollowsTheLockReadBeforeTheChange)
{
    struct Case {
        bool intervalLocked;
    };
    for (const Case c : { Case { true }, Case { false } }) {
        SCOPED_TRACE(c.intervalLocked);
        auto curve = Curve({ { 0, 0, 0 }, { 3, 3, 0 }, { 6, 0, 0 } });
        FinishCurve(*curve);
        curve->SetInterval(1.0f);
        curve->SetLock(541, c.intervalLocked);
        curve->SetLock(539, !c.intervalLocked);
        const int dots = curve->GetNumberOfDots();
        const float curved = curve->GetBezier()->GetLength();

        EditCurveSegmentKind(*curve, Bezier::kSegmentLine, 0);
        const float length = curve->GetBezier()->GetLength();
        EXPECT_EQ(curve->GetBezier()->GetSegmentType(0), Bezier::kSegmentLine);
        EXPECT_EQ(curve->GetBezier()->GetSegmentType(1), Bezier::kSegmentCurve);
        ASSERT_LT(length, curved);
        if (c.intervalLocked) {
            EXPECT_FLOAT_EQ(curve->GetInterval(), 1.0f);
            EXPECT_EQ(curve->GetNumberOfDots(), DotsAt(length, 1.0f));
            EXPECT_LT(curve->GetNumberOfDots(), dots);
        } else {
            EXPECT_EQ(curve->GetNumberOfDots(), dots);
            EXPECT_NEAR(curve->GetInterval(), length / (dots - 1) / kPace, 1e-4);
            EXPECT_LT(curve->GetInterval(), 1.0f);
        }
        EXPECT_EQ(curve->GetDotCount(), curve->GetNumberOfDots());
    }
}

TEST_F(CurvePanelRules, SetToAllSegmentsCopiesTheCurrentSegmentsKind)
{
    auto curve = Curve({ { 0, 0, 0 }, { 2, 2, 0 }, { 4, 0, 0 }, { 6, 2, 0 } });
    FinishCurve(*curve);
    Bezier& path = *curve->GetBezier();
    path.SetSegmentTypeAfter(Bezier::kSegmentLine, 1);
    path.SetCurrentSegment(1);
    EditCurveAllSegments(*curve);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(path.GetSegmentType(s), Bezier::kSegmentLine) << s;
    EXPECT_NEAR(path.GetLength(), 3.0f * std::sqrt(8.0f), 1e-3);
    EXPECT_EQ(curve->GetNumberOfDots(), DotsAt(path.GetLength(), curve->GetInterval()));

    // A current segment outside the path has no kind: nothing changes.
    path.SetCurrentSegment(7);
    const float before = path.GetLength();
    EditCurveAllSegments(*curve);
    EXPECT_FLOAT_EQ(path.GetLength(), before);
}

TEST_F(CurvePanelRules, DeletingASegmentDropsItsEndNodeAndKeepsTwoNodes)
{
    auto curve = Curve({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } });
    Bezier& path = *curve->GetBezier();
    EXPECT_EQ(CurveSegmentLabels(path.GetNumberOfNodes()), (std::vector<std::string> { "1", "2", "3", "4" }));
    path.SetCurrentSegment(3);
    EditCurveDeleteSegment(*curve, 3);
    EXPECT_EQ(CurveSegmentLabels(path.GetNumberOfNodes()), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(path.GetCurrentSegment(), 2);
    EXPECT_NEAR(path.GetNodePosition(3)->x, 3.0f, 1e-5);
    EXPECT_EQ(curve->GetNumberOfDots(), DotsAt(3.0f, 3.0f));

    // Two nodes stay; the dots are still placed again (here from a count that no longer fit the interval).
    EditCurveDeleteSegment(*curve, 0);
    EditCurveDeleteSegment(*curve, 0);
    ASSERT_EQ(path.GetNumberOfNodes(), 2);
    curve->SetLock(541, false);
    curve->SetLock(539, true);
    curve->SetNumberOfDots(4);
    EditCurveDeleteSegment(*curve, 0);
    EXPECT_EQ(path.GetNumberOfNodes(), 2);
    EXPECT_EQ(curve->GetDotCount(), 4);
    EXPECT_TRUE(CurveSegmentLabels(1).empty());
    EXPECT_TRUE(CurveSegmentLabels(0).empty());
}

TEST(CurveLockRules, TheClickedLockTurnsOverAndTheOtherTakesItsOldState)
{
    // {dots, interval} before, the box clicked, {dots, interval} after; both-alike rows are the states a
    // loaded drill may bring.
    struct Row {
        bool dots, interval;
        int box;
        bool dotsAfter, intervalAfter;
    };
    const Row rows[] = {
        { false, true, 541, true, false },
        { true, false, 541, false, true },
        { true, true, 541, true, false },
        { false, false, 541, false, true },
        { false, true, 539, true, false },
        { true, false, 539, false, true },
        { true, true, 539, false, true },
        { false, false, 539, true, false },
    };
    for (const Row& r : rows) {
        const LockClick click = ClickArcLock(FormLockState { r.dots, r.interval, false }, r.box);
        EXPECT_TRUE(click.changes);
        EXPECT_EQ(click.locks, (FormLockState { r.dotsAfter, r.intervalAfter, false }))
            << r.dots << r.interval << " box " << r.box;
    }
}
