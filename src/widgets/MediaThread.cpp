#include "widgets/MediaThread.h"

#include "model/PerformerListSingleton.h"
#include "widgets/DrillMediaCtrl.h"

#include <chrono>

MediaThread::MediaThread(DrillMediaCtrl* player, int64_t delayMs, unsigned generation)
    : m_due(SteadyClock::Now() + std::chrono::milliseconds(delayMs))
    , player(player)
    , m_generation(generation)
    , m_thread([this] { Entry(); })
{
}

MediaThread::~MediaThread()
{
    Cancel();
}

void MediaThread::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void MediaThread::Entry()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (SteadyClock::WaitUntil(lock, m_wake, m_due, [this] { return m_cancelled; }))
            return;
    }
    // Playing alone is not enough: a stop and a new start within the delay belong to another start.
    if (!PerformerListSingleton::GetInstance().IsPlaying() || player->GetPlayGeneration() != m_generation)
        return;
    auto* event = new wxCommandEvent(wxEVT_CHECKBOX, DrillMediaCtrl::kDelayedPlayId);
    event->SetInt(static_cast<int>(m_generation));
    wxQueueEvent(player, event);
}
