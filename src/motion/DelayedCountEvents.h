#pragma once
// Delayed count events on their way to performers' states during playback. Each pending event is a copy of the
// source event, so later edits of the drill cannot pull it away; a state that is destroyed drops its pending
// events; everything runs on the GUI thread (a timer there, or the playback tick, calls ProcessDue), so no state
// is ever written from another thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CountEvent;
class CountEventState;

namespace crv {

class DelayedCountEvents {
public:
    using Clock = std::function<int64_t()>;

    static DelayedCountEvents& Get();

    // Milliseconds of a monotonic clock (steady clock by default; tests give a fake one).
    void SetClock(Clock clock);
    // Length of a count in ms (the playback tick's; 0 before the first tick).
    void SetMillisecondsPerCountSource(Clock source);
    // Back to the steady clock and the playback tick's count length.
    void UseDefaultSources();

    // The wait of a delay in counts: ms per count x delay, truncated; 0 for a negative delay or one of more
    // than 5000 ms.
    uint32_t WaitFor(float delayCounts) const;
    // Queues a copy of the event for the state, due after its delay; a wait of 0 applies it at once.
    void Schedule(CountEventState& state, const CountEvent& event);
    // Applies every pending event whose time has come, in the order they fall due; returns how many landed.
    int ProcessDue();
    // Drops every pending event of the state.
    void CancelFor(const CountEventState& state);
    void CancelAll();
    // Drops everything pending and the timer; the frame calls it when it destroys the drill's singletons, while the
    // toolkit still runs.
    void Shutdown();
    int GetPendingCount() const { return static_cast<int>(pending.size()); }

    // Sequence of applications: every event applied to a state takes the next number.
    static uint64_t NextStamp();
    // Drops the state's pending events when the queue still exists (states of singletons may outlive it at exit).
    static void ForgetState(const CountEventState& state);

    ~DelayedCountEvents();

private:
    DelayedCountEvents();
    struct Pending;
    class Timer;
    void prv_ArmTimer();

    Clock clock;
    Clock msPerCount;
    std::vector<std::unique_ptr<Pending>> pending;
    std::unique_ptr<Timer> timer;
};

} // namespace crv
