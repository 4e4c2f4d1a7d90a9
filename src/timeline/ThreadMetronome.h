#pragma once
// The metronome of one set: a worker that beeps once a count at the set's tempo while playback runs, sounding
// only while the timeline's metronome toggle is on. At most one runs: starting the next set's cancels and joins
// the one before, and a stop of playback ends it at once.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ThreadMetronome {
public:
    using Flag = std::function<bool()>;
    using Beeper = std::function<void()>;

    // Starts beating at once: `beats` beats, one every IntervalFor(tempo) ms, while isPlaying answers true;
    // a beat sounds (beep) only while isOn answers true. Both are read on the worker thread.
    ThreadMetronome(Flag isOn, float tempo, int beats, Flag isPlaying, Beeper beep);
    // Cancels and joins.
    ~ThreadMetronome();
    ThreadMetronome(const ThreadMetronome&) = delete;
    ThreadMetronome& operator=(const ThreadMetronome&) = delete;

    // 1000 ms for a tempo of 0 or below, else 60 / tempo seconds in single precision, truncated.
    static int IntervalFor(float tempo);
    int GetIntervalMs() const { return intervalMs; }
    // Waits until the beats are done or playback stopped.
    void Join();
    void Cancel();

    // The program's one running metronome (the playback tick's), replacing the one before.
    static void Start(Flag isOn, float tempo, int beats, Flag isPlaying);
    static void StopCurrent();
    // The sound of a beat for metronomes started after this; empty restores the platform's beep.
    static void SetBeeper(Beeper beep);
    // Metronome workers beating right now (never more than one through Start).
    static int GetRunningCount() { return s_running.load(); }

private:
    void Entry();

    int beats;
    Flag m_isOn;
    int intervalMs;
    Flag m_isPlaying;
    Beeper m_beep;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    std::thread m_thread;

    static std::atomic<int> s_running;
};
