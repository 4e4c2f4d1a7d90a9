#include "print/DelayedRedraw.h"

#include <wx/log.h>
#include <wx/window.h>

namespace crv {

DelayedRedraw::DelayedRedraw(wxWindow& window, std::function<void()> repaint)
    : m_window(window)
    , m_repaint(std::move(repaint))
{
}

DelayedRedraw::~DelayedRedraw()
{
    Stop();
}

void DelayedRedraw::Request()
{
    if (IsRunning()) {
        m_extend = true;
        return;
    }
    m_extend = false;
    StartOnce(kFirstWaitMs);
}

void DelayedRedraw::Notify()
{
    if (m_extend) {
        m_extend = false;
        StartOnce(kExtendMs);
        return;
    }
    ++m_repaints;
    if (m_repaint)
        m_repaint();
    else
        m_window.Refresh(true);
}

} // namespace crv
