#pragma once
// Coalesces the page view's bursts of redraw requests into one repaint: the first request waits 150 ms, every
// further request during a wait costs one more wait of 250 ms. It runs on the GUI thread's timer, so the page
// view's flags and window are only ever touched on the GUI thread and no request can fall between two workers.

#include <functional>
#include <wx/timer.h>

class wxWindow;

class wxDrawUpdateThread : private wxTimer {
public:
    static constexpr int kFirstDelayMs = 150;
    static constexpr int kExtendDelayMs = 250;

    // The repaint goes to the view (whole window, background erased) unless a repaint function is given.
    explicit wxDrawUpdateThread(
        wxWindow* view, int delayMs = kFirstDelayMs, std::function<void()> repaint = std::function<void()>());
    ~wxDrawUpdateThread() override;

    // The page view's request: extends a running wait, or starts a new one.
    void DelayedDraw();
    void Extend();
    // Stops a wait without a repaint (the page view is going away).
    void Cancel();

    bool IsWorkerRunning() const { return _running; }
    // Whether a wait is armed: while none is, no repaint can come.
    bool IsWaitArmed() const { return wxTimer::IsRunning(); }
    bool IsRedrawPending() const { return _redrawPending; }
    void ClearRedrawPending() { _redrawPending = false; }

private:
    void Notify() override;

    wxWindow* _view;
    int _delayMs;
    std::function<void()> _repaint;
    bool _extend = false;
    bool _running = false;
    // True when the page view is created, so its first paint draws everything.
    bool _redrawPending = true;
};
