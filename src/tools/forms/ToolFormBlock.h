#pragma once
// The block form tool (813): after its command or "Create New Form" it holds a new, empty block; a press in the
// field view puts the block's corner there, the drag that follows (the tool owns it) pulls the opposite corner
// out, and the release finishes the rectangle. Its panel edits the selected block's intervals, fill, outline
// segments and order.

#include "tools/forms/ToolFormShape.h"

class FormBlock;

class ToolFormBlock : public ToolFormShape {
public:
    ToolFormBlock();
    ~ToolFormBlock() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    // Lets go of the current block (an unfinished one leaves the drill) and waits, with a new empty block, for the
    // press that starts it.
    void StartNewForm() override;
    bool OnLeftDown(VECTOR3& point) override;
    void OnMouseMotion(VECTOR3 point) override;
    void OnLeftUp(VECTOR3 point) override;
    // First takes a block whose drag was abandoned out of the drill, then asks the panel.
    void UpdateToolDisplay() override;
    void ResetForm() override;

private:
    std::shared_ptr<FormBlock> prv_Block() const;
    // Takes the block that the press added, and no release finished, out of its subset.
    void prv_DropUnfinished();

    // The block from its press until its release. A drag can end without the release reaching the tool (the
    // block deselected, the tool started again): the block is then still half made and must not stay.
    std::shared_ptr<FormBlock> m_unfinished;
};
