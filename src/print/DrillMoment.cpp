#include "print/DrillMoment.h"

#include "model/DrillSetListSingleton.h"

namespace crv {

DrillMoment::DrillMoment()
    : m_set(DrillSetListSingleton::GetInstance().GetCurrentSet())
    , m_count(DrillSetListSingleton::GetInstance().GetCurrentCount())
{
}

DrillMoment::~DrillMoment()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    if (sets.GetCurrentSet() != m_set || sets.GetCurrentCount() != m_count)
        sets.SetCurrentSetAndCount(m_set, m_count);
}

} // namespace crv
