#include "tools/equipment/UADeleteProps.h"

#include "equipment/PropBase.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "tools/equipment/PropCombineRules.h"

#include <algorithm>
#include <wx/log.h>

UADeleteProps::UADeleteProps(const std::vector<std::string>& performerNames)
    : UndoAction("UADeleteProps")
{
    auto& performers = PerformerListSingleton::GetInstance();
    const auto& list = performers.GetPerformerList();
    for (const std::string& name : performerNames) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->GetName() == name; });
        if (found == list.end())
            continue;
        Kept kept;
        kept.performer = *found;
        kept.index = static_cast<size_t>(found - list.begin());
        if (auto* prop = dynamic_cast<PropBase*>((*found)->GetProp()))
            kept.prop = crv::misc::CloneProp(*prop);
        kept.selected = (*found)->IsSelected();
        kept.drawn = (*found)->IsDrawn();
        m_kept.push_back(std::move(kept));
    }
    std::sort(m_kept.begin(), m_kept.end(), [](const Kept& a, const Kept& b) { return a.index < b.index; });
}

UADeleteProps::~UADeleteProps() = default;

void UADeleteProps::HandleUndo()
{
    auto& performers = PerformerListSingleton::GetInstance();
    if (m_deleted) {
        for (Kept& kept : m_kept) {
            if (!performers.InsertPerformer(kept.performer, kept.index)) {
                wxLogWarning("UADeleteProps::HandleUndo performer %s could not be restored: its name is taken",
                    kept.performer->GetName());
                continue;
            }
            kept.performer->SetProp(kept.prop ? crv::misc::CloneProp(*kept.prop) : nullptr);
            // As it was: the props editor, which hides the props it draws itself, takes it back into its group.
            kept.performer->SetDrawn(kept.drawn);
            if (kept.selected)
                performers.SelectPerformer(kept.performer->GetName(), false);
        }
    } else {
        for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it)
            performers.DeletePerformer(it->performer->GetName());
    }
    m_deleted = !m_deleted;
    performers.UpdatePositions();
}
