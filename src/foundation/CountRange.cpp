#include "foundation/CountRange.h"

#include <utility>

CountRange::CountRange()
    : m_start(1, 0, 0)
    , m_end(1, 0, 0)
{
}

void CountRange::SelectEnd(int end)
{
    if (end == kStart || end == kEnd)
        m_activeEnd = end;
}

void CountRange::SetActiveEnd(int set, int count, int subset)
{
    GetActivePosition()->Set(set, count, subset);
    Normalize();
}

void CountRange::Normalize()
{
    if (m_locked || m_start == m_end)
        return;
    const bool endFirst = m_end.set < m_start.set || (m_end.set == m_start.set && m_end.count < m_start.count);
    if (!endFirst)
        return;
    std::swap(m_start, m_end);
    m_activeEnd = m_activeEnd == kStart ? kEnd : kStart;
}

void CountRange::SetLocked(bool locked)
{
    m_locked = locked;
    Normalize();
}
