#include "undo/UAChangeProp.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

UAChangeProp::UAChangeProp(const wxString& performerName, const PropBase& prop)
    : UndoAction("UAChangeProp")
    , m_name(performerName)
{
    if (prop.IsMulti())
        m_multi = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
    else
        m_plain = std::make_unique<Prop>(static_cast<const Prop&>(prop));
}

UAChangeProp::~UAChangeProp() = default;

void UAChangeProp::HandleUndo()
{
    // The prop performer may have been deleted since; then there is nothing to change.
    auto performer = PerformerListSingleton::GetInstance().FindPerformer(std::string(m_name.mb_str()));
    auto* live = performer ? dynamic_cast<PropBase*>(performer->GetProp()) : nullptr;
    if (!live)
        return;
    if (live->IsMulti() && m_multi) {
        auto& liveMulti = static_cast<PropMulti&>(*live);
        PropMulti previous(liveMulti);
        liveMulti = *m_multi;
        *m_multi = previous;
    } else if (!live->IsMulti() && m_plain) {
        auto& livePlain = static_cast<Prop&>(*live);
        Prop previous(livePlain);
        livePlain = *m_plain;
        *m_plain = previous;
    }
}
