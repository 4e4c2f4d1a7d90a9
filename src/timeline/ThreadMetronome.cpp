#include "timeline/ThreadMetronome.h"

#include "foundation/SteadyClock.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <system_error>

std::atomic<int> ThreadMetronome::s_running { 0 };

namespace {

std::mutex g_currentMutex;
std::unique_ptr<ThreadMetronome> g_current;
ThreadMetronome::Beeper g_beeper;

// The platform's beep belongs to the GUI thread: the worker only queues it.
void PlatformBeep()
{
    if (wxTheApp)
        wxTheApp->CallAfter([] { wxBell(); });
}

} // namespace

ThreadMetronome::ThreadMetronome(Flag isOn, float tempo, int beats, Flag isPlaying, Beeper beep)
    : beats(beats)
    , m_isOn(std::move(isOn))
    , intervalMs(IntervalFor(tempo))
    , m_isPlaying(std::move(isPlaying))
    , m_beep(beep ? std::move(beep) : Beeper(&PlatformBeep))
    , m_thread([this] { Entry(); })
{
}

ThreadMetronome::~ThreadMetronome()
{
    Cancel();
}

int ThreadMetronome::IntervalFor(float tempo)
{
    if (tempo <= 0.0f)
        return 1000;
    return static_cast<int>(60.0f / tempo * 1000.0f);
}

void ThreadMetronome::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void ThreadMetronome::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
    Join();
}

void ThreadMetronome::Entry()
{
    ++s_running;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (int beat = 0; beat < beats; ++beat) {
        if (m_cancelled || !m_isPlaying())
            break;
        if (m_isOn())
            m_beep();
        if (SteadyClock::WaitFor(lock, m_wake, std::chrono::milliseconds(intervalMs), [this] { return m_cancelled; }))
            break;
    }
    --s_running;
}

void ThreadMetronome::Start(Flag isOn, float tempo, int beats, Flag isPlaying)
{
    std::lock_guard<std::mutex> lock(g_currentMutex);
    g_current.reset();
    try {
        g_current = std::make_unique<ThreadMetronome>(std::move(isOn), tempo, beats, std::move(isPlaying), g_beeper);
    } catch (const std::system_error&) {
        wxLogError("Can't create thread!");
    }
}

void ThreadMetronome::StopCurrent()
{
    std::lock_guard<std::mutex> lock(g_currentMutex);
    g_current.reset();
}

void ThreadMetronome::SetBeeper(Beeper beep)
{
    std::lock_guard<std::mutex> lock(g_currentMutex);
    g_beeper = std::move(beep);
}
