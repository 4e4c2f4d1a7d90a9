#include "undo/UAHide.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "undo/UndoModelOps.h"

UAHide::UAHide(const Group& group, bool hideNext)
    : UndoAction("UndoAction")
    , m_names(crv::misc::PerformerNamesOf(group))
    , m_hideNext(hideNext)
{
}

void UAHide::HandleUndo()
{
    for (const auto& name : m_names)
        if (auto p = PerformerListSingleton::GetInstance().FindPerformer(name)) {
            if (m_hideNext)
                p->SetHidden(true);
            else
                p->ClearHidden();
        }
    m_hideNext = !m_hideNext;
}
