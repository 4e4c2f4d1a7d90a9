#pragma once
// Turns a burst of redraw requests into one repaint of a window: 150 ms after the first request, or, when more
// came meanwhile, at the end of the first 250 ms pause without one. It runs on the GUI thread's timer, so the
// window is only ever touched from the GUI thread.

#include <wx/timer.h>

#include <functional>

class wxWindow;

namespace crv {

class DelayedRedraw : public wxTimer {
public:
    static constexpr int kFirstWaitMs = 150;
    static constexpr int kExtendMs = 250;

    // repaint is called once per burst (the window's Refresh, by default).
    explicit DelayedRedraw(wxWindow& window, std::function<void()> repaint = nullptr);
    ~DelayedRedraw() override;

    void Request();
    bool IsWaiting() const { return IsRunning(); }
    // Bursts that ended in a repaint so far.
    int GetRepaints() const { return m_repaints; }

    void Notify() override;

private:
    wxWindow& m_window;
    std::function<void()> m_repaint;
    bool m_extend = false;
    int m_repaints = 0;
};

} // namespace crv
