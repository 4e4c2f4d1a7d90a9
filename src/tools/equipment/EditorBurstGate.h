#pragma once
// Tells a control's burst of changes apart from separate changes: a change that follows the control's previous one
// within the window belongs to the same burst, so the editor records one undo step for a slider drag or a run of
// clicks on a box, holding the state from before the first change.

#include <chrono>
#include <functional>

class EditorBurstGate {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kWindow { 100 };

    // The clock is the program's steady clock unless a test gives one.
    explicit EditorBurstGate(Clock clock = {});

    // Called for every change: true when the change starts a new burst (the caller records its undo step first).
    bool StartsBurst();
    // Called when the change has been applied: the window counts from here, so a change that takes long to apply
    // (a texture rebuilt at a new scale) does not split a drag into many steps.
    void Finish() { m_last = m_clock(); }
    // The next change starts a new burst whatever its time (after undo, redo or a switch of profile).
    void Reset() { m_running = false; }

private:
    Clock m_clock;
    std::chrono::steady_clock::time_point m_last {};
    bool m_running = false;
};
