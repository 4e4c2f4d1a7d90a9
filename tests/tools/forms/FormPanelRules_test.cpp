// The form panels' rules apart from their widgets: the lock boxes, the soundness of entered values and what
// each value control does to a line, an arc or a circle.

#include "forms/FormArc.h"
#include "forms/FormCircle.h"
#include "forms/FormLine.h"
#include "forms/FormsFixture.h"
#include "tools/forms/FormPanelRules.h"

#include <cmath>
#include <limits>

using namespace crv::misc;
using formtest::FormsFixture;

namespace {

constexpr int kDots = 539;
constexpr int kInterval = 541;

std::shared_ptr<FormLine> Line(VECTOR2 a, VECTOR2 b)
{
    auto line = std::make_shared<FormLine>();
    line->SetName(formtest::kFormName);
    line->SetEndPoint(a, 0);
    line->SetEndPoint(b, 1);
    line->SetComplete(true);
    line->SetInterval(line->GetInterval());
    return line;
}

std::shared_ptr<FormCircle> Circle(VECTOR2 centre, VECTOR2 rim)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName(formtest::kFormName);
    circle->SetControlPoint(centre, FormCircle::CENTER);
    circle->SetControlPoint(rim, FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetInterval(circle->GetInterval());
    return circle;
}

std::shared_ptr<FormArc> Arc(VECTOR2 start, VECTOR2 end)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetName(formtest::kFormName);
    arc->SetCreating(true);
    arc->SetControlPoint(start, FormArc::START);
    arc->SetControlPoint(start, FormArc::END);
    arc->SetComplete(true);
    arc->MoveControlPoints(end.x, end.y, 3, { 0, 0, FormArc::END });
    arc->SetCreating(false);
    return arc;
}

} // namespace

TEST(FormLockRules, LineAndCircleBoxesKeepOneOfDotsAndIntervalOnUnlessTheLengthLockHoldsAll)
{
    const FormLockState dotsOnly { true, false, false };
    const FormLockState intervalOnly { false, true, false };
    const FormLockState all { true, true, true };
    struct Case {
        const char* what;
        LockClick (*rule)(const FormLockState&);
        FormLockState before;
        FormLockState after;
        bool changes;
    };
    const Case cases[] = {
        { "dots on", ClickDotsLock, intervalOnly, dotsOnly, true },
        { "dots off", ClickDotsLock, dotsOnly, intervalOnly, true },
        { "interval on", ClickIntervalLock, dotsOnly, intervalOnly, true },
        { "interval off", ClickIntervalLock, intervalOnly, dotsOnly, true },
        { "dots under the length lock", ClickDotsLock, all, all, false },
        { "interval under the length lock", ClickIntervalLock, all, all, false },
        { "length on ticks all three", ClickLengthLock, intervalOnly, all, true },
        { "length on from the dots lock", ClickLengthLock, dotsOnly, all, true },
        { "length off keeps the interval", ClickLengthLock, all, intervalOnly, true },
    };
    for (const Case& c : cases) {
        const LockClick click = c.rule(c.before);
        EXPECT_EQ(click.locks, c.after) << c.what;
        EXPECT_EQ(click.changes, c.changes) << c.what;
    }
}

TEST(FormLockRules, ArcBoxesSwapTheTwoLocks)
{
    const FormLockState first { false, true, false };
    const LockClick once = ClickArcLock(first, kInterval);
    EXPECT_EQ(once.locks, (FormLockState { true, false, false }));
    EXPECT_EQ(ClickArcLock(once.locks, kInterval).locks, first) << "a second click returns both locks";
    EXPECT_EQ(ClickArcLock(first, kDots).locks, (FormLockState { true, false, false }));
    EXPECT_EQ(ClickArcLock({ true, false, false }, kDots).locks, first);
}

TEST(FormLockRules, EnteredValuesAreClampedAndNotANumberIsRefused)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::optional<double> out;
    };
    const Case cases[] = { { 3.0, 3.0 }, { 0.0, 1.0 }, { -5.0, 1.0 }, { 1e30, 1000.0 }, { inf, 1000.0 }, { -inf, 1.0 },
        { std::nan(""), std::nullopt } };
    for (const Case& c : cases)
        EXPECT_EQ(SoundValue(c.in, 1.0, 1000.0), c.out) << c.in;
}

TEST_F(FormsFixture, LineEditsFollowTheLocks)
{
    // Interval lock: 5 dots on a 20-foot line keep the length; the interval is 2 / 4 / 0.1875.
    auto line = Line({ 0, 0 }, { 2, 0 });
    EditLineDots(*line, 5, line->GetInterval());
    EXPECT_NEAR(line->GetLength() * 10.0f, 20.0f, 1e-4);
    EXPECT_NEAR(line->GetInterval(), 2.0f / 4.0f / 0.1875f, 1e-4);
    EXPECT_EQ(line->GetDotCount(), 5);

    // Length lock (all three on): 5 dots at 3.0 paces size the line to 3.0 x 0.1875 x 10 x 4 = 22.5 feet.
    WriteLocks(*line, { true, true, true }, true);
    EditLineDots(*line, 5, 3.0f);
    EXPECT_NEAR(line->GetLength() * 10.0f, 22.5f, 1e-3);
    EXPECT_EQ(line->GetDotCount(), 5);
    // No dots at all cannot size a line: it keeps one dot's worth rather than turning back on itself.
    EditLineDots(*line, 0, 3.0f);
    EXPECT_GE(line->GetPoint(1).x, line->GetPoint(0).x);

    // A line of length 0 keeps its ends together whatever length is entered.
    auto point = Line({ 1, 1 }, { 1, 1 });
    EditLineLength(*point, 40.0);
    EXPECT_FLOAT_EQ(point->GetLength(), 0.0f);

    // The interval spin on a 3-unit line: int(3 / 0.5625 + 1) = 6 dots at the default 3.0 paces.
    auto dragged = Line({ 0, 0 }, { 3, 0 });
    EXPECT_EQ(dragged->GetNumberOfDots(), 6);
    dragged->SetHasGroupOrder(true);
    EditLineInterval(*dragged, 4.0f, dragged->GetNumberOfDots());
    EXPECT_EQ(dragged->GetNumberOfDots(), 5);
    EXPECT_FALSE(dragged->HasGroupOrder());
}

TEST_F(FormsFixture, CircleEditsRadiusSidesAndCount)
{
    // 20 feet: the rim point 2.0 units from the centre in its former direction.
    auto circle = Circle({ 1, 1 }, { 1.6f, 1.8f });
    EditCircleRadius(*circle, 20.0);
    EXPECT_NEAR(circle->GetRadius(), 2.0f, 1e-5);
    EXPECT_NEAR(circle->GetPoint(FormCircle::RADIUS).x, 1.0f + 1.2f, 1e-5);
    EXPECT_NEAR(circle->GetPoint(FormCircle::RADIUS).y, 1.0f + 1.6f, 1e-5);

    auto point = Circle({ 3, 3 }, { 3, 3 });
    EditCircleRadius(*point, 20.0);
    EXPECT_FLOAT_EQ(point->GetRadius(), 0.0f);

    EXPECT_EQ(EditCircleSides(*circle, 2), 3);
    EXPECT_EQ(circle->GetNumberOfCirclePoints(), 3);

    circle->SetHasGroupOrder(true);
    EditCircleInterval(*circle, 2.0f, circle->GetNumberOfDots());
    EXPECT_TRUE(circle->HasGroupOrder()) << "the interval spin keeps the order";
    EditCircleDots(*circle, 8, circle->GetInterval());
    EXPECT_EQ(circle->GetDotCount(), 8);
    EXPECT_FALSE(circle->HasGroupOrder());

    // With all three locks on, a count sizes the circle for that many dots at the shown interval.
    WriteLocks(*circle, { true, true, true }, true);
    EditCircleDots(*circle, 12, 3.0f);
    EXPECT_NEAR(circle->GetCircumference() * 10.0f, 67.5f, 1e-2);
    EXPECT_EQ(circle->GetDotCount(), 12);
}

TEST_F(FormsFixture, ArcEditsCountIntervalAndSides)
{
    auto arc = Arc({ -1, 0 }, { 1, 0 });
    EXPECT_EQ(arc->GetSides(), 45) << "44 sides shown";
    EXPECT_EQ(EditArcSides(*arc, 1), 2);
    EXPECT_EQ(arc->GetNumberOfArcPoints(), 3) << "two sides: a three-point outline";
    EditArcSides(*arc, 44);
    // A half circle at one pace: the whole spacings on it plus one.
    EditArcInterval(*arc, 1.0f);
    EXPECT_EQ(arc->GetDotCount(), 17);
    EditArcDots(*arc, 5);
    EXPECT_NEAR(arc->GetInterval(), arc->GetArcLength() / 4.0f / 0.1875f, 1e-4);
}

// How long these take is measured in bench/forms_bench.cpp.
TEST_F(FormsFixture, LargestValuesThePanelsTakeGiveTheirDots)
{
    auto line = Line({ 0, 0 }, { 3, 0 });
    WriteLocks(*line, { true, true, true }, true);
    EditLineDots(*line, 1000, 1000.0f);
    EXPECT_EQ(line->GetDotCount(), 1000);
    auto circle = Circle({ 0, 0 }, { 1, 0 });
    EditCircleSides(*circle, 80);
    EditCircleRadius(*circle, 1000.0);
    EditCircleInterval(*circle, 1.0f, 0);
    EXPECT_GT(circle->GetDotCount(), 3000);
    WriteLocks(*circle, { true, true, true }, true);
    EditCircleDots(*circle, 1000, 1000.0f);
    EXPECT_EQ(circle->GetDotCount(), 1000);
}
