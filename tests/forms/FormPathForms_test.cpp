// Dot placement of the forms built on Bezier paths: block, multi-curve and clone.

#include "foundation/Codes.h"
#include "FormsFixture.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "model/FieldPort.h"

#include <algorithm>
#include <cmath>

using namespace formtest;

namespace {

// Snaps to half units and reports a minor grid spacing of 5 feet.
void WireHalfUnitGrid(crvtest::PortOverrides& ports)
{
    ports.Wire(crv::ports::Field().SnapToGrid,
        [](const VECTOR3& p) { return VECTOR3(std::round(p.x * 2.0f) / 2.0f, std::round(p.y * 2.0f) / 2.0f, 0.0f); });
    ports.Wire(crv::ports::Field().GetMinorGridSpacing, [](int) { return 5.0f; });
}

std::vector<VECTOR3*> Points(const std::vector<VECTOR3>& points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return owned;
}

std::shared_ptr<FormBlock> Diamond()
{
    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName(kFormName);
    block->SetIntervals(4.0f, 4.0f);
    block->SetNodes(5, Points({ { 0, -2, 0 }, { 2, 0, 0 }, { 0, 2, 0 }, { -2, 0, 0 }, { 0, -2, 0 } }));
    return block;
}

std::vector<VECTOR2> Positions(const Form& form)
{
    std::vector<VECTOR2> out;
    for (int i = 0; i < form.GetDotCount(); ++i)
        out.emplace_back(form.GetDotPosition(i));
    return out;
}

void ExpectPositions(const Form& form, const std::vector<VECTOR2>& expected, const char* what)
{
    const std::vector<VECTOR2> got = Positions(form);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-3) << what << " dot " << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-3) << what << " dot " << i;
    }
}

std::shared_ptr<FormBezier> StraightCurve(float length)
{
    auto form = std::make_shared<FormBezier>(3.0f);
    form->SetName(kFormName);
    form->SetNodes(2, Points({ { 0, 0, 0 }, { length, 0, 0 } }));
    return form;
}

} // namespace

// ---- block

TEST_F(FormsFixture, BlockFillsADiamondColumnByColumn)
{
    const std::vector<VECTOR2> weave = { { -1.25f, -0.5f }, { -1.25f, 0.25f }, { -0.5f, 1.0f }, { -0.5f, 0.25f },
        { -0.5f, -0.5f }, { -0.5f, -1.25f }, { 0.25f, -1.25f }, { 0.25f, -0.5f }, { 0.25f, 0.25f }, { 0.25f, 1.0f },
        { 0.25f, 1.75f }, { 1.0f, 1.0f }, { 1.0f, 0.25f }, { 1.0f, -0.5f }, { 1.75f, 0.25f } };
    auto block = Diamond();
    EXPECT_EQ(block->GetNumberOfDots(), 15);
    ExpectPositions(*block, weave, "weave");

    block->SetWeave(false);
    std::vector<VECTOR2> zigzag = weave;
    // Every column upward: sort each column by y.
    std::stable_sort(zigzag.begin(), zigzag.end(),
        [](const VECTOR2& a, const VECTOR2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    ExpectPositions(*block, zigzag, "zig zag");
}

TEST_F(FormsFixture, BlockInRowsFromTheTop)
{
    auto block = Diamond();
    block->SetOrientation(0);
    block->SetAlignment(1, FormBlock::ALIGN_TOP);
    const std::vector<VECTOR2> rows = { { -0.5f, 1.25f }, { 0.25f, 1.25f }, { 1.0f, 0.5f }, { 0.25f, 0.5f },
        { -0.5f, 0.5f }, { -1.25f, 0.5f }, { -1.25f, -0.25f }, { -0.5f, -0.25f }, { 0.25f, -0.25f }, { 1.0f, -0.25f },
        { 1.75f, -0.25f }, { 1.0f, -1.0f }, { 0.25f, -1.0f }, { -0.5f, -1.0f }, { 0.25f, -1.75f } };
    ExpectPositions(*block, rows, "rows");
}

TEST_F(FormsFixture, BlockFlipMirrorsTheGridAndStaysMirrored)
{
    auto block = Diamond();
    const std::vector<VECTOR2> before = Positions(*block);
    block->Flip(0, nullptr);
    EXPECT_EQ(block->GetAlignment(0), FormBlock::ALIGN_RIGHT);
    EXPECT_TRUE(block->IsFlipped(0));
    std::vector<VECTOR2> mirrored;
    for (const VECTOR2& p : before)
        mirrored.emplace_back(-p.x, p.y);
    ExpectPositions(*block, mirrored, "flipped");
    block->CalculateDots();
    ExpectPositions(*block, mirrored, "placed again");
    EXPECT_EQ(block->GetAlignment(0), FormBlock::ALIGN_RIGHT);
}

TEST_F(FormsFixture, BlockNodeDragKeepsTheOutlineClosed)
{
    struct Case {
        int node;
        std::vector<int> moved;
    };
    for (const Case& c : { Case { 0, { 0, 4 } }, Case { 4, { 0, 4 } }, Case { 2, { 2 } } }) {
        auto block = std::make_shared<FormBlock>(3.0f);
        block->SetNodes(5, Points({ { 0, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 }, { 2, 0, 0 }, { 0, 0, 0 } }));
        std::vector<VECTOR3> before;
        for (int i = 0; i < 5; ++i)
            before.push_back(*block->GetBezier()->GetNodePosition(i));
        block->MoveControlPoints(-1.0, -1.0, 4, { crv::code::PICK_FORM, 0, Bezier::kPickNode, c.node });
        for (int i = 0; i < 5; ++i) {
            const VECTOR3 p = *block->GetBezier()->GetNodePosition(i);
            const bool moved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
            EXPECT_EQ(p.x == -1.0f && p.y == -1.0f, moved) << "drag " << c.node << " node " << i;
            if (!moved)
                ExpectPoint(p, before[i].x, before[i].y);
        }
    }
}

TEST_F(FormsFixture, BlockLetsGoPerformersOfDotsPastItsGrid)
{
    auto block = Diamond();
    block->SetPickedDotRange(14, 14);
    auto group = GroupOf({ 1, 2, 3 });
    block->InsertGroup(group.get());
    EXPECT_EQ(block->GetDotCount(), 15);
    EXPECT_EQ(block->GetDot(14)->GetPerformerName(), "1");
    EXPECT_EQ(P(1)->GetFormName(1, 0), kFormName);
    EXPECT_EQ(P(2)->GetFormName(1, 0), "");
    EXPECT_EQ(P(3)->GetFormName(1, 0), "");
}

TEST_F(FormsFixture, BlockWithAZeroIntervalFinishesWithAWarning)
{
    auto block = Diamond();
    block->SetIntervals(0.0f, -1.0f);
    EXPECT_GT(block->GetInterval(0), 0.0f);
    EXPECT_GT(block->GetInterval(1), 0.0f);
    EXPECT_TRUE(log.Has(wxLOG_Warning, "FormBlock::"));
    EXPECT_GE(block->GetDotCount(), 1);
}

TEST_F(FormsFixture, BlockIgnoresTheLengthLock)
{
    auto block = Diamond();
    block->SetLock(FORM_LOCK_LENGTH, true);
    EXPECT_FALSE(block->IsNumberOfDotsLocked());
    EXPECT_TRUE(block->IsIntervalLocked());
}

// ---- multi-curve

TEST_F(FormsFixture, MultiCurveSpacesDotsAlongItsPath)
{
    auto form = StraightCurve(10.0f);
    form->SetInterval(3.0f);
    ASSERT_EQ(form->GetDotCount(), 18);
    for (int i = 0; i < 18; ++i)
        ExpectPoint(form->GetDotPosition(i), 0.5625f * i, 0, 1e-3f);

    form->SetNumberOfDots(5);
    EXPECT_NEAR(form->GetInterval(), 2.5f / 0.1875f, 1e-3);
    ExpectPositions(*form, { { 0, 0 }, { 2.5f, 0 }, { 5, 0 }, { 7.5f, 0 }, { 10, 0 } }, "five");

    form->SetNumberOfDots(1);
    EXPECT_NEAR(form->GetInterval(), 10.0f / 0.1875f, 1e-3);
    ExpectPositions(*form, { { 0, 0 } }, "one");

    form->SetInterval(0.0f);
    EXPECT_EQ(form->GetDotCount(), 1);
}

TEST_F(FormsFixture, MultiCurveSurplusDotsPileOnTheLastPoint)
{
    auto form = StraightCurve(10.0f);
    form->SetNumberOfDots(5);
    form->SetNodes(2, Points({ { 0, 0, 0 }, { 5, 0, 0 } }));
    ExpectPositions(*form, { { 0, 0 }, { 2.5f, 0 }, { 5, 0 }, { 5, 0 }, { 5, 0 } }, "short path");
}

TEST_F(FormsFixture, MultiCurveNodeDragFollowsTheIntervalLock)
{
    auto locked = StraightCurve(10.0f);
    locked->SetInterval(3.0f);
    locked->MoveControlPoints(20.0, 0.0, 4, { crv::code::PICK_FORM, 0, Bezier::kPickNode, 1 });
    EXPECT_EQ(locked->GetDotCount(), static_cast<int>(20.0 / 0.5625 + 1));
    ExpectPoint(locked->GetDotPosition(1), 0.5625f, 0, 1e-3f);

    auto free = StraightCurve(10.0f);
    free->SetNumberOfDots(5);
    free->SetLock(FORM_LOCK_INTERVAL, false);
    free->MoveControlPoints(20.0, 0.0, 4, { crv::code::PICK_FORM, 0, Bezier::kPickNode, 1 });
    ExpectPositions(*free, { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 15, 0 }, { 20, 0 } }, "spread");
}

TEST_F(FormsFixture, MultiCurveFindNearestDotsJoinsTheNearerNeighbourFirst)
{
    auto form = StraightCurve(4.0f);
    form->SetNumberOfDots(5);
    form->FindNearestDots({ 2.3f, 0, 0 }, 3);
    EXPECT_EQ(form->GetPickedFirst(), 2);
    EXPECT_EQ(form->GetPickedLast(), 4);

    FormBezier empty(3.0f);
    EXPECT_EQ(empty.FindNearestDots({ 0, 0, 0 }, 3).z, 100.0f);
}

TEST_F(FormsFixture, MultiCurveDuplicateHasAPathOfItsOwn)
{
    auto form = StraightCurve(10.0f);
    form->SetInterval(3.0f);
    std::shared_ptr<Form> copy = form->Duplicate();
    auto curve = std::dynamic_pointer_cast<FormBezier>(copy);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->GetDotCount(), 18);
    curve->GetBezier()->MoveNode(0.0f, 5.0f, 1, true);
    EXPECT_NEAR(form->GetBezier()->GetNodePosition(1)->x, 10.0f, 1e-6);
    EXPECT_NEAR(form->GetBezier()->GetNodePosition(1)->y, 0.0f, 1e-6);
}

// ---- clone

TEST_F(FormsFixture, CloneLaysOutShiftedAndTurnedCopies)
{
    WireHalfUnitGrid(ports);
    auto clone = std::make_shared<FormClone>();
    clone->SetNodes(3, Points({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } }));
    ExpectPositions(*clone, { { 0, 0 }, { 1, 0 }, { 1, 1 } }, "one copy");

    clone->SetNumberOfClones(2);
    ExpectPositions(*clone, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 4, 0 }, { 5, 0 }, { 5, 1 } }, "two copies");

    auto turned = std::make_shared<FormClone>();
    turned->SetNodes(1, Points({ { 1, 0, 0 } }));
    EXPECT_EQ(turned->GetCloneBezier()->GetNumberOfNodes(), 1);
    EXPECT_EQ(turned->GetDotCount(), 0); // a single node gives no dots
    turned->SetOffsets(0, 0);
    turned->SetAngle(90.0f);
    turned->SetNumberOfClones(4);
    ExpectPositions(*turned, { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } }, "turned");

    const std::vector<VECTOR2> before = Positions(*turned);
    turned->Flip(0, nullptr);
    ExpectPositions(*turned, before, "flip does nothing");
}

TEST_F(FormsFixture, ClonePivotDragIsNotSnappedButANodeDragIs)
{
    WireHalfUnitGrid(ports);
    auto clone = std::make_shared<FormClone>();
    clone->SetNodes(2, Points({ { 0, 0, 0 }, { 1, 0, 0 } }));
    clone->MoveControlPoints(0.3, 0.7, 4, { crv::code::PICK_FORM, 0, crv::code::PICK_FORM_PIVOT, 0 });
    EXPECT_NEAR(clone->GetPivot().x, 0.3f, 1e-6);
    EXPECT_NEAR(clone->GetPivot().y, 0.7f, 1e-6);
    clone->MoveControlPoints(2.3, 0.2, 4, { crv::code::PICK_FORM, 0, Bezier::kPickNode, 1 });
    ExpectPoint(*clone->GetBezier()->GetNodePosition(1), 2.5f, 0.0f);
    ExpectPoint(clone->GetDotPosition(1), 2.5f, 0.0f);
}

TEST_F(FormsFixture, CloneInsertGroupLeavesExtraPerformersWhereTheyStand)
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName(kFormName);
    clone->SetNodes(2, Points({ { 1, 1, 0 }, { 2, 1, 0 } }));
    P(3)->SetPosition(VECTOR3(7, 8, 0), 1, 0);
    P(3)->PlaceAtSubsetStart(1, 0);
    clone->SetPickedDotRange(0, 0);
    auto group = GroupOf({ 1, 2, 3 });
    clone->InsertGroup(group.get());
    ASSERT_EQ(clone->GetDotCount(), 3);
    ExpectPoint(P(1)->GetPositionAtSubset(1, 0), 1, 1);
    ExpectPoint(P(2)->GetPositionAtSubset(1, 0), 2, 1);
    ExpectPoint(P(3)->GetPositionAtSubset(1, 0), 7, 8);
}
