#include "files/ImportProgress.h"

namespace crv {

ImportProgress::ImportProgress(const wxString& title)
    : m_title(title)
    , m_start(SteadyClock::Now())
{
}

void ImportProgress::Stage(const wxString& message, size_t total)
{
    m_message = message;
    m_total = total;
    m_done = 0;
    m_redrawDue = true;
}

bool ImportProgress::Step()
{
    if (m_cancelled)
        return false;
    ++m_done;
    const SteadyClock::TimePoint now = SteadyClock::Now();
    if (!m_window) {
        if (now - m_start < kMoment)
            return true;
        m_window = FileDialogs::Get().ShowProgress(m_title, m_message);
        m_redrawDue = true;
    }
    if (!m_redrawDue && now - m_drawn < kRedraw)
        return true;
    m_drawn = now;
    m_redrawDue = false;
    m_cancelled = !m_window->Update(m_done, m_total, m_message);
    return !m_cancelled;
}

} // namespace crv
