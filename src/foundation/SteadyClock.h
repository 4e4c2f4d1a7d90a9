#pragma once
// The steady clock that the program's timed parts read and wait on (a delayed music start, the metronome, an
// editor's burst of changes). A test can put a manual clock in its place, whose time moves only when the test
// advances it, so timed behaviour is checked without depending on how fast the machine runs.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class SteadyClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static TimePoint Now();
    // Waits on wake (lock held) until done answers true or delay has passed on this clock; true when done did.
    static bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
        std::chrono::milliseconds delay, const std::function<bool()>& done);
    // As WaitFor, until a moment of this clock (taken by the caller when the delay starts, not by its worker).
    static bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, TimePoint deadline,
        const std::function<bool()>& done);

    // While one lives, Now stands still except when Advance moves it, and waits end by that time only.
    class Manual {
    public:
        Manual();
        ~Manual();
        Manual(const Manual&) = delete;
        Manual& operator=(const Manual&) = delete;

        void Advance(std::chrono::milliseconds step);
        // From now on every reading of the clock first moves it on by step: time passes as the work it times
        // goes on, however fast the machine is.
        void AdvanceOnEachReading(std::chrono::milliseconds step);
    };
};
