// Dot placement, locks, handles and picked ranges of the line, arc and circle forms.

#include "foundation/Codes.h"
#include "FormsFixture.h"
#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"
#include "foundation/VectorFunctions.h"
#include "model/ToolsPort.h"

#include <cmath>
#include <functional>

using namespace formtest;

namespace {

const std::vector<int> kPick(int part)
{
    return { crv::code::PICK_FORM, 0, part, 0 };
}

std::shared_ptr<FormLine> Line(VECTOR2 a, VECTOR2 b)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(kFormName);
    line->SetPoint(a, 0);
    line->SetPoint(b, 1);
    line->SetComplete(true);
    return line;
}

// An arc through start, end and middle, shaped as the tool's drag leaves it.
std::shared_ptr<FormArc> Arc(VECTOR2 start, VECTOR2 end, VECTOR2 middle)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName(kFormName);
    arc->SetPoint(start, FormArc::START);
    arc->SetPoint(end, FormArc::END);
    arc->SetComplete(true);
    arc->MoveControlPoints(middle.x, middle.y, 4, kPick(FormArc::MIDDLE));
    return arc;
}

std::shared_ptr<FormCircle> Circle(VECTOR2 centre, VECTOR2 radiusPoint)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(kFormName);
    circle->SetPoint(centre, FormCircle::CENTER);
    circle->SetPoint(radiusPoint, FormCircle::RADIUS);
    circle->SetComplete(true);
    return circle;
}

float Dist(const VECTOR3& a, const VECTOR3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// ---- line

TEST_F(FormsFixture, LineJustMadeByTheToolHasOneDotOnItsStart)
{
    auto line = Line({ 2, 3 }, { 2, 3 });
    line->SetInterval(line->GetInterval());
    EXPECT_EQ(line->GetNumberOfDots(), 1);
    ASSERT_EQ(line->GetDotCount(), 1);
    ExpectPoint(line->GetDotPosition(0), 2, 3);
}

TEST_F(FormsFixture, LineLaysDotsAtTheIntervalOrSpreadsThemWhenCarryingPerformers)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    line->SetInterval(3.0f);
    ASSERT_EQ(line->GetDotCount(), 6);
    for (int i = 0; i < 6; ++i)
        ExpectPoint(line->GetDotPosition(i), 0.5625f * i, 0);

    ASSERT_TRUE(line->PutPerformerOnDot("1", 0));
    line->CalculateDots();
    ASSERT_EQ(line->GetDotCount(), 6);
    for (int i = 0; i < 6; ++i)
        ExpectPoint(line->GetDotPosition(i), 0.6f * i, 0);
}

TEST_F(FormsFixture, LineCountIntervalAndLengthFollowEachOther)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    line->SetNumberOfDots(5);
    EXPECT_NEAR(line->GetInterval(), 4.0f, 1e-5);
    EXPECT_EQ(line->GetDotCount(), 5);

    // One dot: the interval is the whole length, in paces like every interval.
    line->SetNumberOfDots(1);
    EXPECT_EQ(line->GetDotCount(), 1);
    ExpectPoint(line->GetDotPosition(0), 0, 0);
    EXPECT_NEAR(line->GetInterval(), 16.0f, 1e-4);

    for (float paces : { 0.0f, -2.0f }) {
        line->SetInterval(paces);
        EXPECT_EQ(line->GetNumberOfDots(), 1) << paces;
        EXPECT_EQ(line->GetDotCount(), 1) << paces;
    }

    line->SetDotsAndInterval(5, 4.0f);
    EXPECT_NEAR(line->GetLength(), 3.0f, 1e-5);
    EXPECT_EQ(line->GetDotCount(), 5);
    ExpectPoint(line->GetDotPosition(4), 3, 0);
}

TEST_F(FormsFixture, LineSetLengthObeysTheLocks)
{
    struct Case {
        bool dotsLocked, intervalLocked;
        int dots;
        float interval;
        float lastDotX;
    };
    const Case cases[] = {
        { false, true, 4, 3.0f, 1.6875f }, // the count follows the length
        { true, false, 6, 2.0f / 5.0f / 0.1875f, 2.0f }, // the interval follows
        { true, true, 6, 3.0f, 2.8125f }, // the dots stay where they were
    };
    for (const Case& c : cases) {
        auto line = Line({ 0, 0 }, { 3, 0 });
        line->SetInterval(3.0f);
        line->SetLock(FORM_LOCK_DOTS, c.dotsLocked);
        line->SetLock(FORM_LOCK_INTERVAL, c.intervalLocked);
        line->SetLength(20.0);
        EXPECT_NEAR(line->GetLength(), 2.0f, 1e-5);
        EXPECT_EQ(line->GetDotCount(), c.dots);
        EXPECT_NEAR(line->GetInterval(), c.interval, 1e-4);
        EXPECT_NEAR(line->GetDotPosition(line->GetDotCount() - 1).x, c.lastDotX, 1e-4);
    }
}

TEST_F(FormsFixture, LineDraggedWithLengthLockTurnsAboutItsStart)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    line->SetInterval(3.0f);
    line->SetLock(FORM_LOCK_LENGTH, true);
    line->MoveControlPoints(0.0, 5.0, 4, kPick(1));
    EXPECT_NEAR(line->GetLength(), 3.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(1).x, 0.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(1).y, 3.0f, 1e-5);

    line->MoveControlPoints(1.0, 1.0, 4, kPick(0));
    EXPECT_NEAR(line->GetLength(), 3.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(0).x, 1.0f, 1e-5);
}

TEST_F(FormsFixture, LineFindNearestDotsPicksARangeOfFreeDots)
{
    struct Case {
        VECTOR3 point;
        int count;
        int occupied;
        int r0, r1;
    };
    const Case cases[] = {
        { { -0.2f, 0, 0 }, 3, -1, 0, 2 },
        { { -0.2f, 0, 0 }, 4, 2, 0, 2 }, // an occupied dot ends the walk inside the range
        { { 5.4f, 0, 0 }, 3, -1, 5, 7 },
        { { 4.6f, 0, 0 }, 3, -1, 4, 6 }, // the pair (4, 5), then the upper side grows first
        { { 9.1f, 0, 0 }, 3, -1, 7, 9 },
        { { 5.0f, 0, 0 }, 1, -1, 5, 5 },
    };
    for (const Case& c : cases) {
        auto line = Line({ 0, 0 }, { 9, 0 });
        line->SetNumberOfDots(10);
        if (c.occupied >= 0)
            ASSERT_TRUE(line->PutPerformerOnDot("1", c.occupied));
        const VECTOR3 nearest = line->FindNearestDots(c.point, c.count);
        EXPECT_EQ(line->GetPickedFirst(), c.r0) << c.point.x << " n=" << c.count;
        EXPECT_EQ(line->GetPickedLast(), c.r1) << c.point.x << " n=" << c.count;
        EXPECT_NEAR(nearest.x, std::round(std::min(9.0f, std::max(0.0f, c.point.x))), 1e-5);
    }
    FormLine empty;
    ExpectPoint(empty.FindNearestDots({ 1, 1, 0 }, 3), 0, 0);
    EXPECT_EQ(empty.FindNearestDots({ 1, 1, 0 }, 3).z, 100.0f);
}

TEST_F(FormsFixture, LineRefusesAnUnknownLock)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    line->SetLock(542, true);
    EXPECT_TRUE(log.Has(wxLOG_Error, "FormLine::SetLock Defaulted"));
    EXPECT_FALSE(line->IsNumberOfDotsLocked());
    EXPECT_TRUE(line->IsIntervalLocked());
    EXPECT_FALSE(line->IsLengthLocked());
}

TEST_F(FormsFixture, LineFlipAndRotateMoveTheEndPointsAndPerformers)
{
    auto line = Line({ 0, 0 }, { 3, 1 });
    line->SetNumberOfDots(4);
    line->SetPickedDotRange(0, 0);
    auto group = GroupOf({ 1, 2, 3, 4 });
    line->InsertGroup(group.get());
    line->Flip(0, nullptr);
    EXPECT_NEAR(line->GetPoint(0).x, 3.0f, 1e-5);
    EXPECT_NEAR(line->GetPoint(1).x, 0.0f, 1e-5);
    ExpectPoint(P(1)->GetPositionAtSubset(1, 0), 3, 0);

    line->GetWidgetRotate().SetCenter({ 0, 0 });
    line->Rotate(90.0);
    line->CalculateDots();
    line->MoveAllPerformers();
    ExpectPoint(line->GetDotPosition(0), 0, 3);
    ExpectPoint(P(1)->GetPositionAtSubset(1, 0), 0, 3);
}

// ---- arc

TEST_F(FormsFixture, ArcThroughThreePointsFindsCentreAndSignedSweep)
{
    struct Case {
        VECTOR2 middle;
        float sweep;
        VECTOR2 halfway;
    };
    const Case cases[] = { { { 0, 1 }, -180.0f, { 0, 1 } }, { { 0, -1 }, 180.0f, { 0, -1 } } };
    for (const Case& c : cases) {
        auto arc = Arc({ -1, 0 }, { 1, 0 }, c.middle);
        EXPECT_NEAR(arc->GetPoint(FormArc::CENTER).x, 0.0f, 1e-5);
        EXPECT_NEAR(arc->GetPoint(FormArc::CENTER).y, 0.0f, 1e-5);
        EXPECT_NEAR(arc->GetSweep(), c.sweep, 1e-3);
        ASSERT_EQ(arc->GetNumberOfArcPoints(), 45);
        EXPECT_NEAR(arc->GetArcPoint(0).x, -1.0f, 1e-5);
        EXPECT_NEAR(arc->GetArcPoint(22).x, c.halfway.x, 1e-5);
        EXPECT_NEAR(arc->GetArcPoint(22).y, c.halfway.y, 1e-5);
        EXPECT_NEAR(arc->GetArcPoint(44).x, 1.0f, 1e-4);
    }
}

TEST_F(FormsFixture, ArcCountsDotsAlongItsOwnLength)
{
    auto arc = Arc({ -1, 0 }, { 1, 0 }, { 0, 1 });
    const float chord = 2.0f * std::sin(3.14159265f / 88.0f);
    EXPECT_NEAR(arc->GetArcLength(), 44.0f * chord, 1e-4);

    // As on a line: the whole spacings that fit on the 44 chords, plus the dot on the start. At 2 paces 8 spacings
    // of 0.375 fit on 3.141, so 9 dots, the last 3.0 along the polyline, still on the unit circle.
    arc->SetInterval(2.0f);
    EXPECT_EQ(arc->GetDotCount(), 9);
    const VECTOR3 last = arc->GetDotPosition(8);
    EXPECT_NEAR(std::hypot(last.x, last.y), 1.0f, 2e-3);
    EXPECT_GT(last.x, 0.9f);

    // 16 spacings of 0.1875 fit: 17 dots.
    arc->SetInterval(1.0f);
    EXPECT_EQ(arc->GetDotCount(), 17);
}

TEST_F(FormsFixture, ArcOneDotZeroIntervalAndZeroDots)
{
    auto arc = Arc({ -1, 0 }, { 1, 0 }, { 0, 1 });
    arc->SetNumberOfDots(1);
    ASSERT_EQ(arc->GetDotCount(), 1);
    ExpectPoint(arc->GetDotPosition(0), -1, 0);
    EXPECT_NEAR(arc->GetInterval(), arc->GetArcLength() / 0.1875f, 1e-3);

    arc->SetInterval(2.0f);
    ASSERT_EQ(arc->GetNumberOfDots(), 9);
    // A zero interval keeps the count and makes the interval the whole arc: the dots past the end stand on it.
    arc->SetInterval(0.0f);
    EXPECT_EQ(arc->GetNumberOfDots(), 9);
    EXPECT_NEAR(arc->GetInterval(), arc->GetArcLength() / 0.1875f, 1e-3);
    for (int i = 1; i < 9; ++i)
        ExpectPoint(arc->GetDotPosition(i), 1, 0, 1e-3f);

    arc->SetNumberOfDots(0);
    ASSERT_EQ(arc->GetDotCount(), 1);
    ExpectPoint(arc->GetDotPosition(0), 0, 0);
}

TEST_F(FormsFixture, ArcOfZeroRadiusPlacesManyDotsWithoutHanging)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetPoint({ 2, 2 }, FormArc::CENTER);
    arc->SetPoint({ 2, 2 }, FormArc::START);
    arc->SetPoint({ 2, 2 }, FormArc::END);
    arc->SetComplete(true);
    arc->SetLock(FORM_LOCK_DOTS, true);
    arc->SetNumberOfDots(500);
    arc->SetLock(FORM_LOCK_INTERVAL, true);
    EXPECT_EQ(arc->GetDotCount(), 500);
    ExpectPoint(arc->GetDotPosition(499), 2, 2);
}

TEST_F(FormsFixture, ArcFlipMirrorsAndTurnsTheSweep)
{
    auto arc = Arc({ -1, 0 }, { 1, 0 }, { 0, -1 });
    ASSERT_GT(arc->GetSweep(), 0.0f);
    const VECTOR3 centre(3, 0, 0);
    arc->Flip(0, &centre);
    EXPECT_NEAR(arc->GetSweep(), -180.0f, 1e-3);
    EXPECT_NEAR(arc->GetPoint(FormArc::START).x, 7.0f, 1e-5);
    EXPECT_NEAR(arc->GetArcPoint(22).x, 6.0f, 1e-4);
    EXPECT_NEAR(arc->GetArcPoint(22).y, -1.0f, 1e-4);
}

TEST_F(FormsFixture, ArcCopyKeepsTheTargetPolylineUntilRecalculated)
{
    auto source = Arc({ -1, 0 }, { 1, 0 }, { 0, 1 });
    auto target = Arc({ 5, 5 }, { 7, 5 }, { 6, 6 });
    target->SetCreating(true);
    *target = *source; // the same-kind assignment, which must not share the source's polyline
    EXPECT_TRUE(target->IsCreating());
    EXPECT_NEAR(target->GetArcPoint(0).x, 5.0f, 1e-5);
    target->RecalculateGeometry();
    EXPECT_NEAR(target->GetArcPoint(0).x, -1.0f, 1e-5);
    EXPECT_FALSE(target->CanPopPerformers());
}

// ---- circle

TEST_F(FormsFixture, CircleMadeByTheToolHasOneDotOnItsCentre)
{
    auto circle = Circle({ 4, 4 }, { 4, 4 });
    circle->SetInterval(circle->GetInterval());
    EXPECT_EQ(circle->GetNumberOfCirclePoints(), 45);
    EXPECT_EQ(circle->GetNumberOfDots(), 0);
    ASSERT_EQ(circle->GetDotCount(), 1);
    ExpectPoint(circle->GetDotPosition(0), 4, 4);
}

TEST_F(FormsFixture, CircleCountsDotsAroundItsPerimeter)
{
    const float chord = 2.0f * std::sin(3.14159265f / 45.0f);
    struct Case {
        float interval;
        int dots;
    };
    for (const Case& c : { Case { 3.0f, 11 }, Case { 2.0f, 16 }, Case { 1.0f, 33 } }) {
        auto circle = Circle({ 0, 0 }, { 1, 0 });
        EXPECT_NEAR(circle->GetCircumference(), 45.0f * chord, 1e-4);
        circle->SetInterval(c.interval);
        EXPECT_EQ(circle->GetDotCount(), c.dots) << c.interval;
        ExpectPoint(circle->GetDotPosition(0), 1, 0);
    }
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetInterval(3.0f);
    const VECTOR3 second = circle->GetDotPosition(1);
    EXPECT_GT(second.y, 0.0f); // counter-clockwise
    // 0.5625 along the polygon: four whole sides and a part of the fifth.
    const VECTOR2 p4 = circle->GetCirclePoint(4);
    const VECTOR2 p5 = circle->GetCirclePoint(5);
    const float along = 0.5625f - 4.0f * chord;
    EXPECT_NEAR(second.x, p4.x + (p5.x - p4.x) * along / chord, 1e-4);
    EXPECT_NEAR(second.y, p4.y + (p5.y - p4.y) * along / chord, 1e-4);
}

TEST_F(FormsFixture, CircleZeroIntervalZeroDotsAndNegativeInterval)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetInterval(0.0f);
    ASSERT_EQ(circle->GetDotCount(), 1);
    ExpectPoint(circle->GetDotPosition(0), 1, 0);

    circle->SetInterval(2.0f);
    circle->SetNumberOfDots(0);
    EXPECT_FLOAT_EQ(circle->GetInterval(), 2.0f);
    ASSERT_EQ(circle->GetDotCount(), 1);
    ExpectPoint(circle->GetDotPosition(0), 0, 0);

    circle->SetInterval(-3.0f);
    EXPECT_EQ(circle->GetNumberOfDots(), 1);
    EXPECT_EQ(circle->GetDotCount(), 1);
}

TEST_F(FormsFixture, CircleSizedByDotsAndIntervalUsesTheTrueCircumradius)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetDotsAndInterval(12, 3.0f);
    EXPECT_NEAR(circle->GetRadius() * 10.0f, 10.752f, 2e-3);
    EXPECT_NEAR(circle->GetCircumference() * 10.0f, 67.5f, 1e-3);
    EXPECT_EQ(circle->GetDotCount(), 12);
    EXPECT_NEAR(circle->GetInterval(), 3.0f, 1e-3);
}

TEST_F(FormsFixture, CircleOfThreeSidesCountsOnTheTriangle)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetInterval(3.0f);
    circle->SetSides(3);
    EXPECT_NEAR(circle->GetCircumference(), 3.0f * std::sqrt(3.0f), 1e-4);
    EXPECT_EQ(circle->GetDotCount(), 9);
}

TEST_F(FormsFixture, CircleRangeWrapsPastTheLastDot)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetNumberOfDots(10);
    // Nearest dot 9 (at -36 degrees), nearer to dot 0 than to dot 8.
    const VECTOR3 point(std::cos(-0.5f), std::sin(-0.5f), 0);
    circle->FindNearestDots(point, 3);
    EXPECT_EQ(circle->GetPickedFirst(), 9);
    EXPECT_EQ(circle->GetPickedLast(), 1);
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(circle->IsInDotRange(i), i == 9 || i == 0 || i == 1) << i;

    auto group = GroupOf({ 1, 2, 3 });
    circle->InsertGroup(group.get());
    std::vector<std::string> expected(10, "");
    expected[9] = "1";
    expected[0] = "2";
    expected[1] = "3";
    EXPECT_EQ(Names(*circle), expected);
    EXPECT_EQ(circle->GetGroupDotIndices(), (std::vector<int> { 9, 0, 1 }));
    EXPECT_TRUE(circle->IsNumberOfDotsLocked());
}

TEST_F(FormsFixture, CircleFindNearestDotsGrowsRoundTheRingUntilTakenDotsCloseIt)
{
    struct Case {
        float degrees; // where the pointer is; dot i stands near 36 i degrees
        int count;
        std::vector<int> taken;
        int r0, r1;
    };
    const Case cases[] = {
        { 110.0f, 3, {}, 3, 5 }, // the nearer neighbour (4) first, then the upper end grows
        { 100.0f, 3, {}, 2, 4 }, // the nearer neighbour is 2: the pair (2, 3), then up
        { 110.0f, 5, { 5 }, 0, 4 }, // a taken dot closes the upper end; the lower end grows on
        { 110.0f, 4, { 2, 6 }, 3, 5 }, // both ends closed before the count is reached
        { 110.0f, 3, { 3 }, 3, 6 }, // a taken nearest dot closes the lower end at once: the upper end takes all
        { 10.0f, 4, {}, 9, 2 }, // past dot 0 the range wraps: it runs 9, 0, 1, 2
        { 110.0f, 40, {}, 9, 8 }, // more than the ring holds: every dot, the range closing on itself
    };
    for (const Case& c : cases) {
        auto circle = Circle({ 0, 0 }, { 1, 0 });
        circle->SetNumberOfDots(10);
        for (int t : c.taken)
            ASSERT_TRUE(circle->PutPerformerOnDot(std::to_string(t + 1), t));
        const float a = c.degrees * 3.14159265f / 180.0f;
        circle->FindNearestDots(VECTOR3(std::cos(a), std::sin(a), 0), c.count);
        EXPECT_EQ(circle->GetPickedFirst(), c.r0) << c.degrees << " n=" << c.count;
        EXPECT_EQ(circle->GetPickedLast(), c.r1) << c.degrees << " n=" << c.count;
        circle->RemoveAllPerformers(true);
    }
}

TEST_F(FormsFixture, CircleInsertGroupKeepsOrderWhenItRunsOutOfDots)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetNumberOfDots(2);
    circle->SetPickedDotRange(0, 0);
    auto group = GroupOf({ 1, 2, 3, 4 });
    circle->InsertGroup(group.get());
    EXPECT_EQ(Names(*circle), (std::vector<std::string> { "1", "2", "3", "4" }));
    EXPECT_EQ(circle->GetGroupDotIndices(), (std::vector<int> { 0, 1, 2, 3 }));
}

TEST_F(FormsFixture, CircleRadiusDragObeysTheLengthLock)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetInterval(3.0f);
    circle->SetLock(FORM_LOCK_LENGTH, true);
    circle->MoveControlPoints(0.0, 3.0, 4, kPick(FormCircle::RADIUS));
    EXPECT_NEAR(circle->GetRadius(), 1.0f, 1e-5);
    EXPECT_NEAR(circle->GetPoint(FormCircle::RADIUS).y, 1.0f, 1e-5);

    circle->SetLock(FORM_LOCK_LENGTH, false);
    circle->MoveControlPoints(0.0, 2.0, 4, kPick(FormCircle::RADIUS));
    EXPECT_NEAR(circle->GetRadius(), 2.0f, 1e-5);
    EXPECT_EQ(circle->GetDotCount(), static_cast<int>(circle->GetCircumference() / 0.5625f));
}

TEST_F(FormsFixture, CircleFlipKeepsEveryPerformerOnTheMirrorOfItsPlace)
{
    const float a = 30.0f * 3.14159265f / 180.0f;
    auto circle = Circle({ 0, 0 }, { std::cos(a), std::sin(a) });
    circle->SetNumberOfDots(6);
    circle->SetPickedDotRange(0, 0);
    auto group = GroupOf({ 1, 2, 3, 4, 5, 6 });
    circle->InsertGroup(group.get());
    std::vector<VECTOR3> before;
    for (int n = 1; n <= 6; ++n)
        before.push_back(P(n)->GetPositionAtSubset(1, 0));
    circle->Flip(0, nullptr);
    EXPECT_NEAR(circle->GetPoint(FormCircle::CENTER).x, 0.0f, 1e-5);
    EXPECT_NEAR(VectorAngle(circle->GetPoint(FormCircle::RADIUS)), 150.0f, 1e-3);
    EXPECT_EQ(circle->GetDot(0)->GetPerformerName(), "1");
    for (int n = 1; n <= 6; ++n)
        ExpectPoint(P(n)->GetPositionAtSubset(1, 0), -before[n - 1].x, before[n - 1].y, 1e-3f);
}

TEST_F(FormsFixture, CircleIgnoresAnUnknownLockSilently)
{
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetLock(542, true);
    EXPECT_FALSE(circle->IsNumberOfDotsLocked());
    EXPECT_TRUE(circle->IsIntervalLocked());
    EXPECT_FALSE(circle->IsLengthLocked());
    EXPECT_FALSE(log.Has(wxLOG_Error, "SetLock"));
}

TEST_F(FormsFixture, CircleCopyKeepsTheTargetPolygonUntilRecalculated)
{
    auto source = Circle({ 0, 0 }, { 1, 0 });
    auto target = Circle({ 5, 5 }, { 6, 5 });
    static_cast<Form&>(*target) = static_cast<const Form&>(*source);
    EXPECT_NEAR(target->GetCirclePoint(0).x, 6.0f, 1e-5);
    target->RecalculateGeometry();
    EXPECT_NEAR(target->GetCirclePoint(0).x, 1.0f, 1e-5);
    // A form of another kind is refused.
    auto line = Line({ 9, 9 }, { 10, 9 });
    static_cast<Form&>(*target) = static_cast<const Form&>(*line);
    EXPECT_EQ(target->GetType(), FORM_CIRCLE);
    EXPECT_NEAR(target->GetCirclePoint(0).x, 1.0f, 1e-5);
}

// ---- what every kind shares with the tools and the labels

namespace {

// Records the tool calls; the tool of the last SetTool id becomes current. Every form tool exists.
struct ToolRecorder {
    void WireInto(crvtest::PortOverrides& ports)
    {
        crv::ports::ToolsPort& tools = crv::ports::Tools();
        ports.Wire(tools.GetToolId, [this] { return current; });
        ports.Wire(tools.HasTool, [](int) { return true; });
        ports.Wire(tools.SetTool, [this](int id) {
            current = id;
            calls.push_back("SetTool " + std::to_string(id));
            return true;
        });
        ports.Wire(tools.SetToolForm, [this](int id, const std::shared_ptr<Form>& form) {
            calls.push_back("SetForm " + std::to_string(id) + " " + (form ? form->GetName() : "-"));
        });
        ports.Wire(tools.OnFormDeactivated, [this](int id, const std::string& name) {
            calls.push_back("Deactivated " + std::to_string(id) + " " + name);
        });
    }
    int current = 0;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(FormsFixture, SelectingAFormOpensItsToolAndDeactivatingTellsIt)
{
    struct Case {
        std::shared_ptr<Form> form;
        int tool;
    };
    const Case cases[] = {
        { std::make_shared<FormLine>(), 811 },
        { std::make_shared<FormCircle>(), 812 },
        { std::make_shared<FormArc>(), 814 },
    };
    for (const Case& c : cases) {
        ToolRecorder hooks;
        crvtest::PortOverrides tools;
        hooks.WireInto(tools);
        c.form->SetName(kFormName);
        c.form->Select(false);
        EXPECT_TRUE(hooks.calls.empty());
        c.form->Select(true);
        c.form->SetInactiveState();
        hooks.current = 0;
        c.form->SetInactiveState();
        const std::string id = std::to_string(c.tool);
        EXPECT_EQ(hooks.calls,
            (std::vector<std::string> {
                "SetTool " + id, "SetForm " + id + " " + kFormName, "Deactivated " + id + " " + kFormName }));
        EXPECT_EQ(c.form->GetState(), FORM_STATE_INACTIVE);
    }
}

TEST_F(FormsFixture, LabelsTurnWithTheFormAndItsSides)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    line->SetNumberOfDots(2);
    line->SetPickedDotRange(0, 0);
    auto group = GroupOf({ 1, 2 });
    line->InsertGroup(group.get());
    // Across the line, on side 1 pointing to -y, 30 long.
    EXPECT_NEAR(P(1)->GetLabelDirection(1, 0).x, 0.0f, 1e-5);
    EXPECT_NEAR(P(1)->GetLabelDirection(1, 0).y, -1.0f, 1e-5);
    EXPECT_FLOAT_EQ(P(1)->GetLabelLength(1, 0), 30.0f);
    line->SetLabelSide(false);
    line->SetAlternateSides(true);
    line->AdjustLabelsIfEnabled();
    EXPECT_NEAR(P(1)->GetLabelDirection(1, 0).y, -1.0f, 1e-5); // dot 0 is even: turned a further half turn
    EXPECT_NEAR(P(2)->GetLabelDirection(1, 0).y, 1.0f, 1e-5);

    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetName("Form 2 Set 1 Subset 0");
    circle->SetNumberOfDots(4);
    circle->SetPickedDotRange(0, 0);
    auto four = GroupOf({ 3, 4, 5, 6 });
    circle->InsertGroup(four.get());
    // Along the radius, on side 1 pointing inward, 50 long: dot 1 sits at 90 degrees.
    EXPECT_NEAR(P(4)->GetLabelDirection(1, 0).x, 0.0f, 1e-5);
    EXPECT_NEAR(P(4)->GetLabelDirection(1, 0).y, -1.0f, 1e-5);
    EXPECT_FLOAT_EQ(P(4)->GetLabelLength(1, 0), 50.0f);
}

// ---- counts from intervals

// Giving a form the interval that its own count produced keeps that count: the quotient that float arithmetic
// leaves just below a whole number still counts as whole.
TEST_F(FormsFixture, IntervalFromTheFormsOwnCountGivesTheSameCount)
{
    struct Case {
        const char* kind;
        std::function<std::shared_ptr<FormDotPath>()> make;
    };
    const Case kinds[] = {
        { "3-unit line",
            [] {
                return Line({ 0, 0 }, { 3, 0 });
            } },
        { "slanted line",
            [] {
                return Line({ 0.3f, -1.7f }, { 7.1f, 2.9f });
            } },
        { "half circle arc",
            [] {
                return Arc({ -1, 0 }, { 1, 0 }, { 0, 1 });
            } },
        { "wide arc",
            [] {
                return Arc({ -3.3f, 0.4f }, { 5.2f, 1.1f }, { 0.7f, 4.9f });
            } },
        { "circle",
            [] {
                return Circle({ 0, 0 }, { 1, 0 });
            } },
        { "large circle",
            [] {
                return Circle({ 2, 1 }, { 9.7f, 3.3f });
            } },
    };
    for (const Case& kind : kinds) {
        auto form = kind.make();
        for (int n = 2; n <= 200; ++n) {
            form->SetNumberOfDots(n);
            const float produced = form->GetInterval();
            form->SetInterval(produced);
            ASSERT_EQ(form->GetNumberOfDots(), n) << kind.kind << " at " << produced << " paces";
        }
    }
}

TEST_F(FormsFixture, ACountJustShortOfTheNextDotIsNotRoundedUp)
{
    // 3 units at 3 paces: 5.33 spacings, 6 dots; 1% shorter than 6 whole spacings of 0.5 still 6, not 7.
    auto line = Line({ 0, 0 }, { 2.97f, 0 });
    line->SetInterval(8.0f / 3.0f);
    EXPECT_EQ(line->GetNumberOfDots(), 6);
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    circle->SetInterval(circle->GetCircumference() / 0.1875f / 9.9f);
    EXPECT_EQ(circle->GetNumberOfDots(), 9);
}
