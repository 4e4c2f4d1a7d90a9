#include "tools/equipment/EditorBurstGate.h"

EditorBurstGate::EditorBurstGate(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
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
