#include "undo/UndoModelOps.h"

#include "forms/Form.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/CountControl.h"
#include "motion/CountEvent.h"
#include "motion/MotionObject.h"
#include "motion/PerformerCountEvents.h"

#include <set>

namespace crv::misc {

std::vector<std::string> PerformerNamesOf(const Group& group)
{
    std::vector<std::string> names;
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i))
            names.push_back(p->GetName());
    return names;
}

std::unique_ptr<PerformerGroup> GroupOfExistingPerformers(const std::vector<std::string>& names)
{
    auto group = std::make_unique<PerformerGroup>();
    auto& performers = PerformerListSingleton::GetInstance();
    for (const auto& name : names)
        if (auto p = performers.FindPerformer(name))
            group->Insert(p);
    return group;
}

std::shared_ptr<Form> FindFormInSet(const DrillSet* set, const std::string& name)
{
    if (!set || name.empty())
        return nullptr;
    return std::dynamic_pointer_cast<Form>(set->GetFormByName(name));
}

MotionControl* MotionOf(const Performer& performer, int set)
{
    if (set < 1 || set > performer.GetSetDataCount())
        return nullptr;
    return dynamic_cast<MotionControl*>(performer.GetSetData(set)->GetMotionControl());
}

MotionControl::PathList ClonePaths(const MotionControl::PathList& paths)
{
    MotionControl::PathList out;
    out.reserve(paths.size());
    for (const auto& path : paths)
        if (path)
            out.push_back(path->Clone());
    return out;
}

void SetPerformerPaths(Performer& performer, int set, const MotionControl::PathList& paths)
{
    MotionControl* motion = MotionOf(performer, set);
    if (!motion || paths.empty())
        return;
    motion->SetPathList(paths);
    PerformerSetData& data = *performer.GetSetData(set);
    const std::vector<int> subsets = motion->GetSubsets();
    const std::set<int> wanted(subsets.begin(), subsets.end());
    std::vector<int> stale;
    for (const auto& d : data.GetSubsetDataList())
        if (!wanted.count(d.GetSubset()))
            stale.push_back(d.GetSubset());
    for (int s : stale)
        if (s != 0)
            data.RemoveSubsetData(s);
    for (int s : subsets)
        if (!data.HasSubset(s))
            data.InsertSubset(s).SetStartPosition(motion->GetSubsetStartPosition(s));
}

CountControl* CountEventsOf(const Performer& performer, int set)
{
    if (set < 1 || set > performer.GetSetDataCount())
        return nullptr;
    PerformerSetData* data = performer.GetSetData(set);
    if (auto* events = dynamic_cast<PerformerCountEvents*>(data->GetCountEvents()))
        return &events->GetCountControl();
    if (auto* motion = dynamic_cast<MotionControl*>(data->GetMotionControl()))
        return &motion->GetCountControl();
    return nullptr;
}

bool AddPerformerCountEvent(Performer& performer, int set, int count, const CountEvent& event)
{
    return performer.AddCountEvent(set, count, event);
}

bool RemovePerformerCountEvent(Performer& performer, int set, int count, int type)
{
    return performer.RemoveCountEvent(set, count, type);
}

} // namespace crv::misc
