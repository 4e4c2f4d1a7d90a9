#include "print/ToolPrintArrow.h"

#include "foundation/Bezier.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "print/DrillPanel.h"
#include "print/ToolPAPanel.h"
#include "timeline/TimelineModel.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"

#include <algorithm>

namespace {

void RecordCurrentSubset(DrillSetListSingleton& sets)
{
    int subset = 0;
    const int set = sets.GetCurrentSet(&subset);
    if (const Subset* page = sets.GetSubset(set, subset))
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UASubsetChange>(*page, set, subset));
}

} // namespace

ToolPrintArrow::ToolPrintArrow(DrillPanel* page)
    : Tool(false)
    , setList(&DrillSetListSingleton::GetInstance())
    , pageView(page)
{
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(false);
}

ToolPrintArrow::~ToolPrintArrow()
{
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(true);
    arrow.reset();
}

ToolPanel* ToolPrintArrow::MakePanel(wxWindow* mainFrame)
{
    return new ToolPAPanel(mainFrame);
}

void ToolPrintArrow::StartArrow(const wxPoint&, const VECTOR3& field)
{
    RecordCurrentSubset(*setList);
    // The path takes the points it is given and deletes them.
    auto made = std::make_shared<Bezier>(2, std::vector<VECTOR3*> { new VECTOR3(field), new VECTOR3(field) });
    setList->GetDrillSetAt(-1)->GetArrowList().push_back(made);
    arrow = made;
}

void ToolPrintArrow::SelectArrow(const std::shared_ptr<Bezier>& selected, int node)
{
    arrow = selected;
    selectedNode = node;
    draggingNode = true;
    creating = false;
}

void ToolPrintArrow::OnMouseMotion(VECTOR3 point)
{
    if (!arrow)
        return;
    if (creating)
        arrow->MoveNode(VECTOR2(point.x, point.y), 1, true);
    else if (draggingNode)
        arrow->MoveNode(VECTOR2(point.x, point.y), selectedNode, true);
}

void ToolPrintArrow::OnMouseUp(const wxPoint&, const VECTOR3&)
{
    creating = false;
    draggingNode = false;
}

bool ToolPrintArrow::DeleteArrow()
{
    if (!arrow)
        return false;
    auto& list = setList->GetDrillSetAt(-1)->GetArrowList();
    const auto found = std::find(list.begin(), list.end(), arrow);
    // A held arrow of another page removes nothing, so there is nothing to undo either.
    if (found == list.end())
        return false;
    RecordCurrentSubset(*setList);
    arrow.reset();
    selectedNode = 0;
    creating = false;
    draggingNode = false;
    list.erase(found);
    if (pageView)
        pageView->Refresh(true);
    return true;
}
