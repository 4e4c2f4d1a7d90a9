#include "model/PerformanceEventTally.h"

#include "model/Groups.h"
#include "model/PerformanceEventRect.h"

PerformanceEventTally::PerformanceEventTally()
    : m_groups(std::make_unique<Groups>(false))
{
}

PerformanceEventTally::~PerformanceEventTally()
{
    DeleteRects();
    m_groups.reset();
}

void PerformanceEventTally::DeleteRects()
{
    m_rects.clear();
}

void PerformanceEventTally::DropGroups()
{
    m_groups.reset();
}

int PerformanceEventTally::GetMemberCount(const std::string& typeName) const
{
    return m_groups ? m_groups->GetGroupMemberCount(typeName) : 0;
}

PerformanceEventRect* PerformanceEventTally::FindRect(const std::string& typeName) const
{
    for (const auto& r : m_rects)
        if (r->typeName == typeName)
            return r.get();
    return nullptr;
}
