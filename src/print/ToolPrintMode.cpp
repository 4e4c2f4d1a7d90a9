#include "print/ToolPrintMode.h"

#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "print/ToolPMPanel.h"
#include "timeline/TimelineModel.h"

namespace {

CountRange& Range()
{
    return crv::TimelineModel::GetInstance().GetCountRange();
}

} // namespace

CountPosition ToolPrintMode::LastSubsetOfDrill()
{
    // The whole drill ends with the last set's last subset: its later subsets are pages and dot-sheet rows too.
    const auto& sets = DrillSetListSingleton::GetInstance();
    const int set = sets.GetSetCount();
    const DrillSet* last = sets.GetDrillSetAt(set);
    const int subset = last ? last->GetNumberOfSubsets() - 1 : 0;
    return CountPosition(set, sets.GetSetCountFromSubsetCount(set, subset, 0), subset);
}

ToolPrintMode::ToolPrintMode(bool asDefault)
    : Tool(false)
{
    CountRange& range = Range();
    range.SetSubsetsMerged(true);
    if (!asDefault) {
        range.SetStart(CountPosition(1, 0, 0));
        range.SetEnd(LastSubsetOfDrill());
    }
    range.SetLocked(false);
    DrillSetListSingleton::GetInstance().UpdateTimeline();
}

ToolPrintMode::~ToolPrintMode()
{
    Range().SetSubsetsMerged(true);
    Range().SetLocked(true);
}

ToolPanel* ToolPrintMode::MakePanel(wxWindow* mainFrame)
{
    return new ToolPMPanel(mainFrame);
}

void ToolPrintMode::OnPanelMade()
{
    UpdateToolDisplay();
}

void ToolPrintMode::UpdateToolDisplay()
{
    if (GetPanel())
        GetPanel()->UpdateToolDisplay();
}
