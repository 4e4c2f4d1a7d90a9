#include "tools/forms/BlockFormRules.h"

#include "forms/FormBlock.h"
#include "foundation/Bezier.h"

namespace crv::misc {

std::array<VECTOR3, 5> BlockRectangle(const VECTOR3& press, const VECTOR3& corner)
{
    return { VECTOR3(press.x, press.y, 0.0f), VECTOR3(press.x, corner.y, 0.0f), VECTOR3(corner.x, corner.y, 0.0f),
        VECTOR3(corner.x, press.y, 0.0f), VECTOR3(press.x, press.y, 0.0f) };
}

bool DragBlockCorner(FormBlock& block, const VECTOR3& corner)
{
    Bezier& outline = *block.GetBezier();
    if (outline.GetNumberOfNodes() != 5)
        return false;
    const std::array<VECTOR3, 5> nodes = BlockRectangle(*outline.GetNodePosition(0), corner);
    for (int i = 1; i <= 3; ++i)
        outline.MoveNode(nodes[i].x, nodes[i].y, i, false);
    outline.Recalculate();
    block.CalculateDots();
    return true;
}

void ApplyBlockFill(FormBlock& block, BlockFill choice)
{
    switch (choice) {
    case BlockFill::Rows:
        block.SetAlignment(0);
        break;
    case BlockFill::Columns:
        block.SetAlignment(1);
        break;
    case BlockFill::Window:
    case BlockFill::NoWindow:
        block.SetWindow(choice == BlockFill::Window);
        break;
    case BlockFill::Left:
        block.SetStart(0, FormBlock::ALIGN_LEFT);
        break;
    case BlockFill::Right:
        block.SetStart(0, FormBlock::ALIGN_RIGHT);
        break;
    case BlockFill::Top:
        block.SetStart(1, FormBlock::ALIGN_TOP);
        break;
    case BlockFill::Bottom:
        block.SetStart(1, FormBlock::ALIGN_BOTTOM);
        break;
    case BlockFill::ZigZag:
    case BlockFill::Weave:
        block.SetWeave(choice == BlockFill::Weave);
        break;
    }
    // The performers go with their dots, as they do after an interval or outline edit.
    block.MoveAllPerformers();
}

BlockFillShown ShowBlockFill(const FormBlock& block)
{
    BlockFillShown shown;
    shown.weave = block.GetWeave();
    shown.window = block.GetWindows();
    shown.columns = block.GetOrientation() == 1;
    shown.left = block.GetAlignment(0) == FormBlock::ALIGN_LEFT;
    shown.top = block.GetAlignment(1) == FormBlock::ALIGN_TOP;
    return shown;
}

int BlockSegmentCount(int nodeCount)
{
    return nodeCount > 1 ? nodeCount - 1 : 0;
}

int BlockNodeToDelete(int nodeCount, int currentSegment)
{
    if (nodeCount < 5 || currentSegment < 0 || currentSegment > nodeCount - 2)
        return -1;
    return currentSegment == nodeCount - 2 ? currentSegment : currentSegment + 1;
}

} // namespace crv::misc
