// The block tool's rules apart from the mouse and the widgets: the rectangle of a creating drag, the fill each
// panel choice gives, the choices that show a block's fill, and the node "Delete Segment" removes.

#include "forms/FormBlock.h"
#include "forms/FormsFixture.h"
#include "foundation/Bezier.h"
#include "tools/forms/BlockFormRules.h"

#include <utility>
#include <vector>

using namespace crv::misc;
using formtest::FormsFixture;

namespace {

// The default interval, 3 paces, in field units.
constexpr float kStep = 3.0f * 0.1875f;

// A block dragged out from the origin to (2, 2) steps: three lines of three dots.
std::shared_ptr<FormBlock> SquareBlock()
{
    auto block = std::make_shared<FormBlock>(3.0f);
    block->SetName(formtest::kFormName);
    for (int i = 0; i < 5; ++i)
        block->AddNode(VECTOR3(0.0f, 0.0f, 0.0f));
    block->GetBezier()->SetAllSegmentTypes(Bezier::kSegmentLine);
    EXPECT_TRUE(DragBlockCorner(*block, VECTOR3(2.0f * kStep, 2.0f * kStep, 0.0f)));
    return block;
}

void ExpectNodes(const FormBlock& block, const std::vector<std::pair<float, float>>& expected)
{
    const Bezier& outline = *block.GetBezier();
    ASSERT_EQ(outline.GetNumberOfNodes(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(outline.GetNodePosition(static_cast<int>(i))->x, expected[i].first, 1e-5) << "node " << i;
        EXPECT_NEAR(outline.GetNodePosition(static_cast<int>(i))->y, expected[i].second, 1e-5) << "node " << i;
    }
}

} // namespace

TEST(BlockFormRules, TheDragSpansTheRectangleClosedOnThePressPoint)
{
    struct Case {
        const char* what;
        VECTOR3 press;
        VECTOR3 corner;
        std::vector<std::pair<float, float>> nodes;
    };
    const Case cases[] = {
        { "up and right", { 10, 10, 0 }, { 20, 16, 0 },
            { { 10, 10 }, { 10, 16 }, { 20, 16 }, { 20, 10 }, { 10, 10 } } },
        { "down and left", { 10, 10, 0 }, { 4, 7, 0 }, { { 10, 10 }, { 10, 7 }, { 4, 7 }, { 4, 10 }, { 10, 10 } } },
        { "no drag", { -3, 2, 0 }, { -3, 2, 0 }, { { -3, 2 }, { -3, 2 }, { -3, 2 }, { -3, 2 }, { -3, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<VECTOR3, 5> nodes = BlockRectangle(c.press, c.corner);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(nodes[i].x, c.nodes[i].first) << i;
            EXPECT_FLOAT_EQ(nodes[i].y, c.nodes[i].second) << i;
        }

        FormBlock block(3.0f);
        for (int i = 0; i < 5; ++i)
            block.AddNode(c.press);
        ASSERT_TRUE(DragBlockCorner(block, VECTOR3(c.corner.x + 1, c.corner.y + 1, 0)));
        // A later drag point replaces the earlier corner.
        ASSERT_TRUE(DragBlockCorner(block, c.corner));
        ExpectNodes(block, c.nodes);
        EXPECT_GE(block.GetDotCount(), 1);
    }
}

TEST(BlockFormRules, OnlyAFiveNodeOutlineIsDraggedOut)
{
    for (int nodes : { 0, 1, 4, 6 }) {
        FormBlock block(3.0f);
        for (int i = 0; i < nodes; ++i)
            block.AddNode(VECTOR3(1.0f * i, 0.0f, 0.0f));
        EXPECT_FALSE(DragBlockCorner(block, VECTOR3(5.0f, 5.0f, 0.0f))) << nodes;
        for (int i = 0; i < nodes; ++i)
            EXPECT_FLOAT_EQ(block.GetBezier()->GetNodePosition(i)->y, 0.0f);
    }
}

// Dot order as (column, row) in interval steps from the lower left corner of the square.
TEST_F(FormsFixture, EachFillChoicePlacesTheDotsInItsOrder)
{
    using Order = std::vector<std::pair<float, float>>;
    struct Case {
        const char* what;
        std::vector<BlockFill> choices;
        Order order;
    };
    const Case cases[] = {
        { "columns from the lower left, woven", {},
            { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 }, { 1, 1 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 } } },
        { "zig zag walks every column upwards", { BlockFill::ZigZag },
            { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 }, { 1, 2 }, { 2, 0 }, { 2, 1 }, { 2, 2 } } },
        { "rows from the lower left, woven", { BlockFill::Rows },
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 0, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } } },
        { "right and top start in the upper right", { BlockFill::Right, BlockFill::Top },
            { { 2, 2 }, { 2, 1 }, { 2, 0 }, { 1, 0 }, { 1, 1 }, { 1, 2 }, { 0, 2 }, { 0, 1 }, { 0, 0 } } },
        { "window starts every second column half a step up", { BlockFill::Window },
            { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1.5f }, { 1, 0.5f }, { 2, 0 }, { 2, 1 }, { 2, 2 } } },
        { "back to the defaults",
            { BlockFill::Rows, BlockFill::Window, BlockFill::Right, BlockFill::Top, BlockFill::ZigZag,
                BlockFill::Columns, BlockFill::NoWindow, BlockFill::Left, BlockFill::Bottom, BlockFill::Weave },
            { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 }, { 1, 1 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<FormBlock> block = SquareBlock();
        for (BlockFill choice : c.choices)
            ApplyBlockFill(*block, choice);
        ASSERT_EQ(block->GetNumberOfDots(), static_cast<int>(c.order.size()));
        for (size_t i = 0; i < c.order.size(); ++i) {
            const VECTOR3 p = block->GetDotPosition(static_cast<int>(i));
            EXPECT_NEAR(p.x, c.order[i].first * kStep, 1e-4) << "dot " << i;
            EXPECT_NEAR(p.y, c.order[i].second * kStep, 1e-4) << "dot " << i;
        }
    }
}

TEST_F(FormsFixture, TheShownChoicesFollowTheBlocksFill)
{
    struct Case {
        std::vector<BlockFill> choices;
        BlockFillShown shown;
    };
    const Case cases[] = {
        { {}, { true, false, true, true, false } },
        { { BlockFill::ZigZag, BlockFill::Window }, { false, true, true, true, false } },
        { { BlockFill::Rows, BlockFill::Right, BlockFill::Top }, { true, false, false, false, true } },
        { { BlockFill::Top, BlockFill::Bottom, BlockFill::Right, BlockFill::Left },
            { true, false, true, true, false } },
    };
    for (const Case& c : cases) {
        std::shared_ptr<FormBlock> block = SquareBlock();
        for (BlockFill choice : c.choices)
            ApplyBlockFill(*block, choice);
        EXPECT_TRUE(ShowBlockFill(*block) == c.shown) << c.choices.size();
    }
}

TEST(BlockFormRules, DeleteSegmentKeepsTheClosingNodeAndAtLeastThreeSides)
{
    struct Case {
        int nodes;
        int segment;
        int deleted;
    };
    const Case cases[] = {
        { 5, 3, 3 }, // the last segment of a rectangle: its start node, node 3
        { 5, 0, 1 }, // any other segment: its end node
        { 5, 2, 3 }, { 6, 4, 4 }, { 6, 1, 2 }, { 4, 0, -1 }, // a triangle keeps its sides
        { 4, 2, -1 }, { 5, -1, -1 }, // no segment chosen
        { 5, 4, -1 }, // past the last segment
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockNodeToDelete(c.nodes, c.segment), c.deleted) << c.nodes << " nodes, segment " << c.segment;
    EXPECT_EQ(BlockSegmentCount(5), 4);
    EXPECT_EQ(BlockSegmentCount(1), 0);
    EXPECT_EQ(BlockSegmentCount(0), 0);
}
