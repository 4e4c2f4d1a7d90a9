#include "tools/motion/GroupNameRules.h"

#include "model/DrillSetListSingleton.h"
#include "model/GroupableObject.h"
#include "model/ModelExtensions.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"

#include <algorithm>

namespace crv::groups {

const char* const kNameTakenMessage = "A group already existis with that name, please choose another one.";

NameVerdict CheckGroupName(const std::string& name, const std::vector<std::string>& taken, const std::string& own)
{
    if (name.empty())
        return NameVerdict::Empty;
    if (!own.empty() && name == own)
        return NameVerdict::Free;
    return std::find(taken.begin(), taken.end(), name) != taken.end() ? NameVerdict::Taken : NameVerdict::Free;
}

namespace {
void AddNames(const Groups& groups, std::vector<std::string>& names)
{
    for (int i = 0; i < groups.GetSize(); ++i)
        names.push_back(groups.GetGroupAt(i)->GetName());
}
} // namespace

std::vector<std::string> TakenGroupNames()
{
    std::vector<std::string> names;
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    AddNames(performers.GetGroups(), names);
    AddNames(*performers.GetInstrumentGroups(), names);
    if (Subset* subset = DrillSetListSingleton::GetInstance().GetSubset(-1, -1)) {
        AddNames(subset->GetGroups(), names);
        if (auto* forms = subset->GetForms())
            for (int i = 0; i < forms->GetCount(); ++i)
                if (auto form = forms->GetAt(i))
                    names.push_back(form->GetName());
    }
    return names;
}

} // namespace crv::groups
