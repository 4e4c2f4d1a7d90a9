// Performer labels: the directions of the buttons and angles, longer and shorter labels, copying a placement to
// every subset, dragging labels through the label tool, and finding the label under a point; each undoable change
// is one step.

#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "tools/performers/LabelRules.h"
#include "tools/performers/PerformerToolsFixture.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "undo/UAMultipleUndos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using performertest::PerformerToolsTest;

constexpr float kTolerance = 1e-4f;

class LabelTest : public PerformerToolsTest {
protected:
    void SetUp() override
    {
        PerformerToolsTest::SetUp();
        for (int i = 0; i < 3; ++i)
            List().AddPerformer(1.0f * i, 0.0f);
        DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    }
    std::shared_ptr<Performer> P(int i) { return List().GetPerformerByName(std::to_string(i)); }
    PerformerGroup GroupOf(std::initializer_list<int> numbers)
    {
        PerformerGroup group;
        for (int i : numbers)
            group.Insert(P(i));
        return group;
    }
    void Select(std::initializer_list<int> numbers)
    {
        List().ClearSelection();
        for (int i : numbers)
            List().SelectPerformer(std::to_string(i));
    }
};

TEST(LabelDirections, ButtonsAndAnglesTurnTheDefaultDirection)
{
    const float h = std::sqrt(0.5f);
    const std::pair<int, VECTOR2> buttons[] = {
        { 1000, { h, -h } },
        { 1001, { 0.0f, -1.0f } },
        { 1002, { -h, -h } },
        { 1003, { 1.0f, 0.0f } },
        { 1004, { -1.0f, 0.0f } },
        { 1005, { h, h } },
        { 1006, { 0.0f, 1.0f } },
        { 1007, { -h, h } },
    };
    for (const auto& [id, expected] : buttons) {
        const VECTOR2 d = crv::misc::LabelDirectionForAngle(crv::misc::LabelButtonAngle(id));
        EXPECT_NEAR(d.x, expected.x, kTolerance) << id;
        EXPECT_NEAR(d.y, expected.y, kTolerance) << id;
    }
    // -90 and 270 give the same direction.
    const VECTOR2 minus = crv::misc::LabelDirectionForAngle(-90.0f);
    EXPECT_NEAR(minus.x, 1.0f, kTolerance);
    EXPECT_NEAR(minus.y, 0.0f, kTolerance);
}

TEST_F(LabelTest, LengthsNeverGoBelowZeroAndOneUndoRestoresEveryLabel)
{
    P(1)->SetLabelLength(10.0f, 1, 0);
    const PerformerGroup group = GroupOf({ 1, 2 });
    auto shorter = crv::misc::ChangeLabelLengths(group, -0.15f, 1, 0);
    EXPECT_FLOAT_EQ(P(1)->GetLabelLength(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelLength(1, 0), 25.0f);
    // A further "-" keeps 0, and still records the performer.
    auto again = crv::misc::ChangeLabelLengths(group, -0.15f, 1, 0);
    EXPECT_EQ(again->GetCount(), 2);
    EXPECT_FLOAT_EQ(P(1)->GetLabelLength(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelLength(1, 0), 10.0f);
    again->HandleUndo();
    shorter->HandleUndo();
    EXPECT_FLOAT_EQ(P(1)->GetLabelLength(1, 0), 10.0f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelLength(1, 0), 40.0f);
    EXPECT_FLOAT_EQ(P(3)->GetLabelLength(1, 0), 40.0f);
}

TEST_F(LabelTest, UpdateAllCopiesThePlacementToEverySubsetInOneStep)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    for (int s = 1; s <= 3; ++s)
        ASSERT_EQ(sets.SplitSubsetAtCount(s, 4), 1) << s;
    sets.SetCurrentSubsetAndCount(2, 1, 0);
    P(1)->SetLabel(VECTOR2(1.0f, 0.0f), 70.0f, 2, 1);
    P(2)->SetLabel(VECTOR2(-1.0f, 0.0f), 20.0f, 2, 1);
    const std::string before = State();
    const PerformerGroup group = GroupOf({ 1, 2 });
    auto undo = crv::misc::CopyLabelToAllSubsets(group, 2, 1);
    ASSERT_EQ(undo->GetCount(), 12);
    const std::pair<int, int> order[] = { { 1, 0 }, { 1, 1 }, { 2, 0 }, { 2, 1 }, { 3, 0 }, { 3, 1 } };
    for (const auto& [set, subset] : order) {
        EXPECT_FLOAT_EQ(P(1)->GetLabelLength(set, subset), 70.0f) << set << "," << subset;
        EXPECT_FLOAT_EQ(P(1)->GetLabelDirection(set, subset).x, 1.0f);
        EXPECT_FLOAT_EQ(P(2)->GetLabelLength(set, subset), 20.0f);
    }
    EXPECT_FLOAT_EQ(P(3)->GetLabelLength(1, 0), 40.0f);
    undo->HandleUndo();
    EXPECT_EQ(State(), before);
}

TEST_F(LabelTest, ADragMovesTheSelectedLabelsTogetherOrTheUnselectedOneAloneInOneUndoStep)
{
    ToolPerformerLabel tool;
    struct Case {
        std::vector<int> selected;
        int dragged;
        std::vector<int> moved;
    };
    const Case cases[] = {
        { { 1, 2 }, 2, { 1, 2 } },
        { { 1, 2 }, 3, { 3 } },
    };
    for (const Case& c : cases) {
        List().ClearSelection();
        for (int i : c.selected)
            List().SelectPerformer(std::to_string(i));
        const std::string before = State();
        const int undos = UndoSingleton::GetInstance().GetUndoCount();
        List().dragAnchor = VECTOR3(0.0f, 0.0f, 0.0f);
        tool.SetDraggedPerformer(P(c.dragged));
        EXPECT_TRUE(tool.IsDragging());
        // The label point is the position minus offset / 100: moving the pointer by (0.3, 0) moves the label too.
        tool.OnMouseMotion(VECTOR3(0.1f, 0.0f, 0.0f));
        tool.OnMouseMotion(VECTOR3(0.3f, 0.0f, 0.0f));
        tool.OnLeftUp(VECTOR3());
        EXPECT_FALSE(tool.IsDragging());
        for (int i = 1; i <= 3; ++i) {
            const bool moved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
            const VECTOR2 offset = P(i)->GetLabelOffset(1, 0);
            EXPECT_NEAR(offset.x, moved ? -30.0f : 0.0f, 1e-3f) << c.dragged << " " << i;
            EXPECT_NEAR(offset.y, 40.0f, 1e-3f);
        }
        EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), undos + 1);
        UndoSingleton::GetInstance().Undo();
        EXPECT_EQ(State(), before);
    }
    // A press without motion records nothing.
    tool.SetDraggedPerformer(P(1));
    tool.OnLeftUp(VECTOR3());
    EXPECT_FALSE(UndoSingleton::GetInstance().CanUndo());
}

TEST_F(LabelTest, ADragOntoTheDotGivesLengthZeroAndTheLabelUnderAPointIsFound)
{
    // The default label of performer 2 (at (1, 0)) stands at (1, -0.4).
    EXPECT_EQ(crv::misc::PerformerWithLabelAt(VECTOR3(1.1f, -0.45f, 0.0f), 1, 0), P(2));
    EXPECT_EQ(crv::misc::PerformerWithLabelAt(VECTOR3(1.0f, -0.7f, 0.0f), 1, 0), nullptr);
    const PerformerGroup group = GroupOf({ 2 });
    crv::misc::DragLabels(group, VECTOR3(1.0f, -0.4f, 0.0f), VECTOR3(1.0f, 0.0f, 0.0f), 1, 0);
    EXPECT_NEAR(P(2)->GetLabelLength(1, 0), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelDirection(1, 0).x, 1.0f);
    EXPECT_FLOAT_EQ(P(2)->GetLabelDirection(1, 0).y, 0.0f);
}

} // namespace
