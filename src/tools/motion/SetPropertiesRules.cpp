#include "tools/motion/SetPropertiesRules.h"

#include "model/Group.h"
#include "model/Groups.h"
#include "model/PerformerListSingleton.h"

namespace crv::misc {

SetPropertiesEnables SetPropertiesEnableRules(int sets, int set, int subset, bool musicLoaded)
{
    SetPropertiesEnables e;
    if (set >= sets) {
        e.counts = false;
        e.tempo = false;
        e.next = false;
    } else {
        e.tempo = !musicLoaded && subset == 0;
    }
    // The drill's first subset has nothing before it, whether or not it is also in the last set.
    if (set <= 1 && subset == 0)
        e.previous = false;
    e.halt = subset != 0;
    e.setChosen = subset == 0;
    if (subset == 0 && (set <= 1 || set >= sets))
        e.radios = false;
    return e;
}

std::vector<std::string> FocusChoiceNames()
{
    auto& performers = PerformerListSingleton::GetInstance();
    std::vector<std::string> names;
    performers.AddSubsetGroups();
    Groups& groups = performers.GetGroups();
    for (int i = groups.GetSize() - 1; i >= 0; --i) {
        const Group* group = groups.GetGroupAt(i);
        // A focus names performers: the list's own object groups (the drawing callbacks) are no focus.
        if (group && group->GetName() != "COPY" && group->GetKind() == Group::kPerformerGroup)
            names.push_back(group->GetName());
    }
    performers.RemoveSubsetGroups();
    if (auto instruments = performers.GetInstrumentGroups())
        for (int i = instruments->GetSize() - 1; i >= 0; --i)
            if (const Group* group = instruments->GetGroupAt(i))
                names.push_back(group->GetName());
    names.push_back("None");
    return names;
}

} // namespace crv::misc
