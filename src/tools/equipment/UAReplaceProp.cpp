#include "tools/equipment/UAReplaceProp.h"

#include "equipment/PropBase.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "tools/equipment/PropCombineRules.h"

UAReplaceProp::UAReplaceProp(const std::string& performerName, const PropBase* prop)
    : UndoAction("UAReplaceProp")
    , m_name(performerName)
    , m_stored(prop ? crv::misc::CloneProp(*prop) : nullptr)
{
}

UAReplaceProp::~UAReplaceProp() = default;

void UAReplaceProp::HandleUndo()
{
    // The performer may have gone since; then there is nothing to exchange.
    const auto performer = PerformerListSingleton::GetInstance().FindPerformer(m_name);
    if (!performer)
        return;
    std::unique_ptr<crv::PerformerPropBase> live = performer->ReleaseProp();
    performer->SetProp(std::move(m_stored));
    m_stored.reset(dynamic_cast<PropBase*>(live.get()));
    if (m_stored)
        live.release();
}
