#pragma once
// The worker behind a delayed music start: sleeps the delay (cancellably) and then, when the same playback still
// runs, posts the delayed-play event to the player, which seeks and plays on the GUI thread. The player owns it
// and cancels and joins it before a new start, at a stop and before the player goes.

#include "foundation/SteadyClock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class DrillMediaCtrl;

class MediaThread {
public:
    // Starts the worker at once; generation is the player's start it belongs to.
    MediaThread(DrillMediaCtrl* player, int64_t delayMs, unsigned generation);
    // Cancels and joins.
    ~MediaThread();
    MediaThread(const MediaThread&) = delete;
    MediaThread& operator=(const MediaThread&) = delete;

    // Wakes the worker, which then posts nothing, and waits for it to end.
    void Cancel();

private:
    void Entry();

    // The moment the music starts, fixed when the start is asked for.
    SteadyClock::TimePoint m_due;
    DrillMediaCtrl* player;
    unsigned m_generation;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    std::thread m_thread;
};
