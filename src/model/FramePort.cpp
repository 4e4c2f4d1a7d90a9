#include "model/FramePort.h"

#include "model/DrillSetListSingleton.h"

#include <algorithm>

namespace crv::ports {

namespace {

void AddSetAtDirectly(int set)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.AddNewSet(8, set, true, set > sets.GetNumberOfSets());
}

void DeleteSetDirectly(int set, int subset, bool keepMusicTimes, bool moveCurrent)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    if (!sets.RemoveSetOrSubset(set, subset, keepMusicTimes) && subset == 0)
        return;
    if (moveCurrent)
        sets.SetCurrentSetAndCount(std::clamp(set, 1, std::max(1, sets.GetNumberOfSets())), 0);
}

bool InsertSubsetAtCountDirectly(int set, int /*subset*/, int count)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    if (sets.IsSubsetStart(set, count))
        return false;
    // The split gives every performer the new subset and renumbers the form names.
    return sets.SplitSubsetAtCount(set, count) >= 0;
}

} // namespace

FramePort::FramePort()
    : CreateMainFrame("Frame.CreateMainFrame")
    , IsMainFrame("Frame.IsMainFrame")
    , InitializeMainPanel("Frame.InitializeMainPanel")
    , DrillFileOf("Frame.DrillFileOf", [](wxWindow*) { return wxString(); })
    , ContinueWithDrill("Frame.ContinueWithDrill")
    , AddSetAt("Frame.AddSetAt", &AddSetAtDirectly)
    , DeleteSet("Frame.DeleteSet", &DeleteSetDirectly)
    , InsertSubsetAtCount("Frame.InsertSubsetAtCount", &InsertSubsetAtCountDirectly)
    , GetStartingRehearsalLetter("Frame.GetStartingRehearsalLetter", [] { return 'A'; })
    , StartingSetChanged("Frame.StartingSetChanged")
    , ToggleInformationPane("Frame.ToggleInformationPane")
    , HighlightToolButton("Frame.HighlightToolButton")
    , SetSelectionModeToggle("Frame.SetSelectionModeToggle")
    , UpdateToggleToolbar("Frame.UpdateToggleToolbar")
    , QueueToolSwitch("Frame.QueueToolSwitch")
{
}

FramePort& Frame()
{
    static FramePort port;
    return port;
}

} // namespace crv::ports
