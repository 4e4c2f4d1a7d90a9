#include "foundation/SteadyClock.h"

#include <atomic>

namespace {

std::atomic<bool> g_manual { false };
// The manual clock's time, counted from the moment it was put in place on the steady clock.
std::atomic<std::chrono::steady_clock::rep> g_manualTicks { 0 };
std::atomic<std::chrono::steady_clock::rep> g_ticksPerReading { 0 };
SteadyClock::TimePoint g_manualStart {};

// How often a wait on the manual clock looks at its time: only the test moves it, so nothing wakes the waiter.
constexpr std::chrono::milliseconds kManualPoll { 1 };

} // namespace

SteadyClock::TimePoint SteadyClock::Now()
{
    if (!g_manual.load())
        return std::chrono::steady_clock::now();
    return g_manualStart + std::chrono::steady_clock::duration(g_manualTicks += g_ticksPerReading.load());
}

bool SteadyClock::WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
    std::chrono::milliseconds delay, const std::function<bool()>& done)
{
    if (!g_manual.load())
        return wake.wait_for(lock, delay, done);
    return WaitUntil(lock, wake, Now() + delay, done);
}

bool SteadyClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
    const std::function<bool()>& done)
{
    if (!g_manual.load())
        return wake.wait_until(lock, deadline, done);
    while (!done()) {
        if (Now() >= deadline)
            return false;
        wake.wait_for(lock, kManualPoll);
    }
    return true;
}

SteadyClock::Manual::Manual()
{
    g_manualStart = std::chrono::steady_clock::now();
    g_manualTicks = 0;
    g_ticksPerReading = 0;
    g_manual = true;
}

SteadyClock::Manual::~Manual()
{
    g_manual = false;
}

void SteadyClock::Manual::Advance(std::chrono::milliseconds step)
{
    g_manualTicks += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step).count();
}

void SteadyClock::Manual::AdvanceOnEachReading(std::chrono::milliseconds step)
{
    g_ticksPerReading = std::chrono::duration_cast<std::chrono::steady_clock::duration>(step).count();
}
