#include "tools/motion/OrderingRules.h"

#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"

namespace crv::misc {

void OrderByForms(PerformerGroup& selection, const std::vector<std::unique_ptr<PerformerGroup>>& forms)
{
    PerformerGroup ordered("NEW_SELECTION");
    for (const auto& form : forms)
        for (int i = 0; form && i < form->GetCount(); ++i) {
            auto member = form->GetPerformerAt(i);
            if (!member)
                continue;
            if (auto selected = selection.FindPerformer(member->GetName())) {
                ordered.Insert(selected);
                selection.Remove(member->GetName());
            }
        }
    for (int i = 0; i < selection.GetCount(); ++i)
        if (auto rest = selection.GetPerformerAt(i))
            ordered.Insert(rest);
    selection.Clear();
    selection.InsertGroup(ordered);
}

int SlideOffset(int value, int remembered, int members)
{
    if (members <= 0)
        return 0;
    return (value - remembered) % members;
}

} // namespace crv::misc
