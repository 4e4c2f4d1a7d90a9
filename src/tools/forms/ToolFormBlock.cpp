#include "tools/forms/ToolFormBlock.h"

#include "field/Gui.h"
#include "forms/FormBlock.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/KeyHintSingleton.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "tools/forms/BlockFormRules.h"
#include "tools/forms/ToolFBPanel.h"

#include <wx/log.h>

#include <utility>

namespace {
constexpr const char* kKeyHintContext = "Block Form";
constexpr float kNewBlockInterval = 3.0f;
constexpr int kRectangleNodes = 5;

VECTOR3 Snapped(const VECTOR3& point)
{
    Gui* gui = Gui::GetInstance();
    return gui ? gui->SnapToGrid(point) : point;
}
} // namespace

ToolFormBlock::ToolFormBlock()
    : ToolFormShape(crv::code::FORM_BLOCK_TOOL, FORM_BLOCK, kKeyHintContext)
{
    KeyHintSingleton::GetInstance()->SetToolContext(kKeyHintContext);
}

ToolFormBlock::~ToolFormBlock()
{
    prv_DropUnfinished();
}

ToolPanel* ToolFormBlock::MakePanel(wxWindow* mainFrame)
{
    return new ToolFBPanel(mainFrame, this);
}

std::shared_ptr<FormBlock> ToolFormBlock::prv_Block() const
{
    return std::dynamic_pointer_cast<FormBlock>(GetForm());
}

void ToolFormBlock::prv_DropUnfinished()
{
    const std::shared_ptr<FormBlock> block = std::exchange(m_unfinished, nullptr);
    if (!block)
        return;
    DrillSet* set = DrillSetListSingleton::GetInstance().GetDrillSetAt(-1);
    if (set && set->GetFormByName(block->GetName()).get() == block.get())
        set->RemoveFormByName(block->GetName());
}

// Only the tool's own unfinished block may leave the drill here; other selected forms of the subset stay.
void ToolFormBlock::StartNewForm()
{
    prv_DropUnfinished();
    SetForm(nullptr);
    auto block = std::make_shared<FormBlock>(kNewBlockInterval);
    block->Select(false);
    prv_HoldNewForm(block);
    StartCreating();
    KeyHintSingleton::GetInstance()->SetToolContext(kKeyHintContext);
}

// The block joins the drill at the press but stays unfinished until the release. Its creation is recorded for
// undo only then, so a block discarded in the middle of its drag leaves no undo step acting on a lost form.
bool ToolFormBlock::OnLeftDown(VECTOR3& point)
{
    const std::shared_ptr<FormBlock> block = prv_Block();
    if (!IsCreating() || !block || block->GetBezier()->GetNumberOfNodes() > 0)
        return true;
    const VECTOR3 corner = Snapped(point);
    for (int i = 0; i < kRectangleNodes; ++i)
        block->AddNode(corner);
    block->GetBezier()->SetAllSegmentTypes(Bezier::kSegmentLine);
    if (!prv_AddToCurrentSet(block)) {
        wxLogError("ToolFormBlock::OnLeftDown: the block could not join the current set");
        StartNewForm();
        return true;
    }
    m_unfinished = block;
    return true;
}

void ToolFormBlock::OnMouseMotion(VECTOR3 point)
{
    const std::shared_ptr<FormBlock> block = prv_Block();
    if (!block || !IsCreating() || block != m_unfinished)
        return;
    if (crv::misc::DragBlockCorner(*block, Snapped(point))) {
        block->UpdateWidgets(true);
        DrillSetListSingleton::GetInstance().UpdateRotateWidget(true, true);
    }
}

void ToolFormBlock::OnLeftUp(VECTOR3 point)
{
    const std::shared_ptr<FormBlock> block = prv_Block();
    if (!block || !IsCreating() || block != m_unfinished)
        return;
    m_unfinished.reset();
    StopCreating();
    block->GetBezier()->SetAllSegmentTypes(Bezier::kSegmentLine);
    block->CalculateDots();
    block->ShowEditing();
    prv_RecordCreation(block);
    UpdateToolDisplay();
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

void ToolFormBlock::UpdateToolDisplay()
{
    if (m_unfinished && (!IsCreating() || GetForm() != m_unfinished))
        prv_DropUnfinished();
    ToolFormShape::UpdateToolDisplay();
}

void ToolFormBlock::ResetForm()
{
    prv_DropUnfinished();
    ToolFormShape::ResetForm();
}
