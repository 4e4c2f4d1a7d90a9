#pragma once
// What the block tool and its panel do to a block apart from the mouse and the widgets: the rectangle a creating
// drag spans, the fill each panel choice stands for, the choices that show a block's fill, and the node that
// "Delete Segment" takes away. The tool and panel add the snapping, the undo record, the redraw and the refresh.

#include "foundation/VECTOR3.h"

#include <array>

class FormBlock;

namespace crv::misc {

// The five outline nodes of a block dragged from the press point to the corner: the axis-parallel rectangle
// between them, closed on the press point, which stays node 0 whichever way the drag goes.
std::array<VECTOR3, 5> BlockRectangle(const VECTOR3& press, const VECTOR3& corner);
// Moves the opposite corner of a block being dragged out (five nodes, node 0 the press point) and places its
// dots; false, changing nothing, for an outline of another size.
bool DragBlockCorner(FormBlock& block, const VECTOR3& corner);

// The panel's fill choices, one per radio button or state of the "Window" box.
enum class BlockFill { Rows, Columns, Window, NoWindow, Left, Right, Top, Bottom, ZigZag, Weave };
// Sets the block's fill by the choice (the block places its dots again) and moves its performers onto them.
void ApplyBlockFill(FormBlock& block, BlockFill choice);

// The fill as the panel shows it: which button of each pair is on, and the "Window" box.
struct BlockFillShown {
    bool weave = true;
    bool window = false;
    bool columns = true;
    bool left = true;
    bool top = false;

    bool operator==(const BlockFillShown& o) const
    {
        return weave == o.weave && window == o.window && columns == o.columns && left == o.left && top == o.top;
    }
};
BlockFillShown ShowBlockFill(const FormBlock& block);

// The number of segments of an outline of nodeCount nodes (the items of the segment list).
int BlockSegmentCount(int nodeCount);
// The node "Delete Segment" removes for the current segment: the segment's end node, but for the last segment its
// start node, so the closing node always stays; -1 when the outline has fewer than five nodes (a closed outline
// keeps at least three sides) or the segment is not one of the outline's.
int BlockNodeToDelete(int nodeCount, int currentSegment);

} // namespace crv::misc
