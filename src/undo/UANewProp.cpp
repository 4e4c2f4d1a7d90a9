#include "undo/UANewProp.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"

#include <wx/log.h>

UANewProp::UANewProp(const PropBase& prop, const std::string& performerName)
    : UndoAction("UndoAction")
    , m_name(performerName)
{
    if (prop.IsMulti())
        m_multi = std::make_unique<PropMulti>(static_cast<const PropMulti&>(prop));
    else
        m_plain = std::make_unique<Prop>(static_cast<const Prop&>(prop));
}

UANewProp::~UANewProp() = default;

void UANewProp::HandleUndo()
{
    auto& performers = PerformerListSingleton::GetInstance();
    if (m_exists) {
        if (crv::ports::Tools().IsEditingProp(m_name))
            performers.DeselectPerformer(m_name);
        m_removed = performers.FindPerformer(m_name);
        performers.DeletePerformer(m_name);
    } else {
        prv_Recreate();
    }
    m_exists = !m_exists;
}

void UANewProp::prv_Recreate()
{
    auto& performers = PerformerListSingleton::GetInstance();
    std::shared_ptr<Performer> kept = std::move(m_removed);
    if (kept && performers.AddPerformer(kept))
        return;
    // The name has been taken meanwhile: a new prop performer as the editor first made it, under a new number.
    auto performer = performers.AddPerformer(0.0f, 0.0f, "James");
    if (!performer)
        return;
    if (m_multi)
        performer->SetProp(std::make_unique<PropMulti>(*m_multi));
    else if (m_plain)
        performer->SetProp(std::make_unique<Prop>(*m_plain));
    wxLogWarning("UANewProp::HandleUndo performer %s could not be restored; the prop is now performer %s", m_name,
        performer->GetName());
    m_name = performer->GetName();
}
