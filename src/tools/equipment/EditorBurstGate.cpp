#include "tools/equipment/EditorBurstGate.h"

#include "foundation/SteadyClock.h"

EditorBurstGate::EditorBurstGate(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return SteadyClock::Now(); }))
{
}

bool EditorBurstGate::StartsBurst()
{
    const auto now = m_clock();
    const bool starts = !m_running || now - m_last >= kWindow;
    m_running = true;
    m_last = now;
    return starts;
}
