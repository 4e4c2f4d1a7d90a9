#include "motion/DelayedCountEvents.h"

#include "model/PerformerListSingleton.h"
#include "motion/CountEvent.h"
#include "motion/CountEventState.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

namespace crv {

struct DelayedCountEvents::Pending {
    CountEventState* state;
    int slot;
    std::unique_ptr<CountEvent> event;
    int64_t due;
    uint64_t stamp;
};

// One-shot timer on the GUI thread that lands the events as they fall due while the program's event loop runs.
class DelayedCountEvents::Timer : public wxTimer {
public:
    explicit Timer(DelayedCountEvents& owner)
        : owner(owner)
    {
    }
    void Notify() override
    {
        owner.ProcessDue();
        owner.prv_ArmTimer();
    }

private:
    DelayedCountEvents& owner;
};

namespace {
// Plain values, never destroyed: states torn down after the queue at process exit may still ask for them. States
// are made on several threads while a drill is read.
std::atomic<uint64_t> g_lastStamp { 0 };
bool g_queueAlive = false;
} // namespace

uint64_t DelayedCountEvents::NextStamp()
{
    return ++g_lastStamp;
}

void DelayedCountEvents::ForgetState(const CountEventState& state)
{
    if (g_queueAlive)
        Get().CancelFor(state);
}

DelayedCountEvents& DelayedCountEvents::Get()
{
    static DelayedCountEvents instance;
    return instance;
}

DelayedCountEvents::DelayedCountEvents()
{
    g_queueAlive = true;
    UseDefaultSources();
}

void DelayedCountEvents::UseDefaultSources()
{
    clock = [] {
        using namespace std::chrono;
        return static_cast<int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    msPerCount = [] { return static_cast<int64_t>(PerformerListSingleton::GetInstance().GetMillisecondsPerCount()); };
}

DelayedCountEvents::~DelayedCountEvents()
{
    g_queueAlive = false;
    // After the toolkit has shut down a timer can no longer be stopped safely; the process is ending anyway.
    if (timer && !wxTheApp)
        static_cast<void>(timer.release());
}

void DelayedCountEvents::Shutdown()
{
    pending.clear();
    if (timer)
        timer->Stop();
    timer.reset();
}

void DelayedCountEvents::SetClock(Clock c)
{
    if (c)
        clock = std::move(c);
}

void DelayedCountEvents::SetMillisecondsPerCountSource(Clock source)
{
    if (source)
        msPerCount = std::move(source);
}

uint32_t DelayedCountEvents::WaitFor(float delayCounts) const
{
    const double product = static_cast<double>(msPerCount()) * static_cast<double>(delayCounts);
    if (!std::isfinite(product) || product < 0.0 || product > 5000.0)
        return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(product));
}

void DelayedCountEvents::Schedule(CountEventState& state, const CountEvent& event)
{
    const int slot = CountEventState::SlotOf(event.GetType());
    if (slot < 0)
        return;
    const uint32_t wait = WaitFor(event.GetDelay());
    if (wait == 0) {
        state.ApplyEvent(event);
        return;
    }
    auto entry = std::make_unique<Pending>();
    entry->state = &state;
    entry->slot = slot;
    entry->event = event.Clone();
    entry->due = clock() + wait;
    entry->stamp = NextStamp();
    pending.push_back(std::move(entry));
    prv_ArmTimer();
}

int DelayedCountEvents::ProcessDue()
{
    const int64_t now = clock();
    std::vector<std::unique_ptr<Pending>> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if ((*it)->due <= now) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
        [](const auto& a, const auto& b) { return a->due != b->due ? a->due < b->due : a->stamp < b->stamp; });
    int landed = 0;
    for (const auto& entry : due)
        if (entry->state->prv_Land(entry->slot, *entry->event, entry->stamp))
            ++landed;
    return landed;
}

void DelayedCountEvents::CancelFor(const CountEventState& state)
{
    // A large drill's performers, and their states with them, are freed on several threads at once while the
    // thread that plays waits for them: only those threads cancel then, so the lock is held here alone.
    static std::mutex s_cancelling;
    const std::lock_guard<std::mutex> hold(s_cancelling);
    pending.erase(std::remove_if(pending.begin(), pending.end(), [&](const auto& p) { return p->state == &state; }),
        pending.end());
}

void DelayedCountEvents::CancelAll()
{
    pending.clear();
}

void DelayedCountEvents::prv_ArmTimer()
{
    // Without a running event loop (tests, start-up) the playback tick's ProcessDue lands the events.
    if (pending.empty() || !wxTheApp || !wxTheApp->IsMainLoopRunning() || !wxThread::IsMain())
        return;
    if (!timer)
        timer = std::make_unique<Timer>(*this);
    int64_t next = pending.front()->due;
    for (const auto& p : pending)
        next = std::min(next, p->due);
    const int wait = static_cast<int>(std::clamp<int64_t>(next - clock(), 1, 5000));
    timer->StartOnce(wait);
}

} // namespace crv
