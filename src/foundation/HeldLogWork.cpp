#include "foundation/HeldLogWork.h"
#include "foundation/ParallelJobs.h"

#include <wx/log.h>

#include <exception>
#include <system_error>

namespace crv {

// The worker has no log target of its own: the toolkit then queues its messages, untouched, for the GUI thread.
// A target of its own would share the toolkit's one count of repeated messages with the GUI thread, which logs
// meanwhile, and each would tell the other's repeats in its own place.
HeldLogWork::HeldLogWork(std::function<void()> work)
    : m_task(std::move(work))
{
    // Without a thread to spare the work runs here, its messages logged as they come.
    m_work = crv::misc::ParallelJobs::RunKept([this] { m_task(); });
}

HeldLogWork::~HeldLogWork()
{
    try {
        Wait();
    } catch (...) {
        // The caller did not wait: there is no one left to tell.
    }
}

void HeldLogWork::Wait()
{
    if (!m_work.valid())
        return;
    std::exception_ptr failure;
    try {
        m_work.get();
    } catch (...) {
        failure = std::current_exception();
    }
    // Tells the queued messages now rather than at the next idle time, after whatever this thread logs next.
    wxLog::FlushActive();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace crv
