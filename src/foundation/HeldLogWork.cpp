#include "foundation/HeldLogWork.h"

#include <wx/log.h>

#include <exception>
#include <system_error>
#include <vector>

namespace crv {

class HeldLog : public wxLog {
public:
    void Replay()
    {
        for (const Record& record : m_records)
            wxLog::OnLog(record.level, record.text, record.info);
        m_records.clear();
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        m_records.push_back({ level, text, info });
    }

private:
    struct Record {
        wxLogLevel level;
        wxString text;
        wxLogRecordInfo info;
    };
    std::vector<Record> m_records;
};

HeldLogWork::HeldLogWork(std::function<void()> work)
    : m_log(std::make_unique<HeldLog>())
    , m_task(std::move(work))
{
    try {
        m_work = std::async(std::launch::async, [this] { prv_Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the work runs here, its messages logged as they come.
        m_task();
    }
}

void HeldLogWork::prv_Run()
{
    wxLog::SetThreadActiveTarget(m_log.get());
    try {
        m_task();
    } catch (...) {
        // A repeated last message is told before the target goes.
        m_log->Flush();
        wxLog::SetThreadActiveTarget(nullptr);
        throw;
    }
    m_log->Flush();
    wxLog::SetThreadActiveTarget(nullptr);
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
    m_log->Replay();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace crv
