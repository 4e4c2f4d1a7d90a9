#include "model/PerformerBlocks.h"

#include "model/Performer.h"

#include <wx/log.h>

#include <algorithm>

namespace crv {

namespace {
thread_local const PerformerBlocks::Prepared* t_prepared = nullptr;
thread_local PerformerBlocks::Reading* t_reading = nullptr;
} // namespace

PerformerBlocks::Prepared::Prepared(const Performer& performer, const std::string& block)
    : m_outer(t_prepared)
    , m_performer(performer)
    , m_block(block)
{
    t_prepared = this;
}

PerformerBlocks::Prepared::~Prepared()
{
    t_prepared = m_outer;
}

const std::string* PerformerBlocks::PreparedFor(const Performer& performer)
{
    for (const Prepared* p = t_prepared; p; p = p->m_outer)
        if (&p->m_performer == &performer)
            return &p->m_block;
    return nullptr;
}

PerformerBlocks::Reading::Reading(long performers, bool alsoWrite, std::function<void()> onThreadStart)
    : m_performers(performers)
    , m_alsoWrite(alsoWrite)
    , m_outer(t_reading)
    , m_jobs(crv::misc::ParallelJobs::DefaultThreads(), std::move(onThreadStart))
{
    t_reading = this;
}

PerformerBlocks::Reading::~Reading()
{
    t_reading = m_outer;
}

std::optional<size_t> PerformerBlocks::Reading::TakeJob()
{
    std::optional<size_t> job;
    job.swap(m_handed);
    return job;
}

std::string PerformerBlocks::Reading::Finish(size_t job)
{
    m_jobs.Wait(job);
    return std::move(m_entries[job].written);
}

bool PerformerBlocks::Reading::prv_Take(Performer& performer, int sets, std::string_view text, std::string& storage)
{
    m_setsSeen += sets;
    ++m_performersSeen;
    // The performers still to come are taken to be as large as this one.
    const long expected = m_setsSeen + static_cast<long>(sets) * std::max(0L, m_performers - m_performersSeen);
    if (m_entries.empty() && expected < kParallelFrom)
        return false;
    Entry& entry = m_entries.emplace_back(Entry { &performer, sets, std::move(storage), text, {} });
    // A text read into storage moved with it.
    if (!entry.storage.empty())
        entry.text = entry.storage;
    const bool alsoWrite = m_alsoWrite;
    m_handed = m_jobs.Add([&entry, alsoWrite] {
        const bool plain = entry.performer->ReadSetDataBlock(entry.text, entry.sets);
        if (alsoWrite) {
            // A block of plain records, read whole, goes on as it came: whichever process reads it takes the same
            // tokens the same way, through none of the library's records of objects behind pointers or in
            // containers, which take their class and object numbers from the bytes. Any other is written again
            // from what was read, about as long as it was.
            const size_t readSize = entry.text.size();
            if (!plain)
                entry.written = entry.performer->WriteSetDataBlock(readSize + readSize / 8);
            else if (entry.storage.empty())
                entry.written = std::string(entry.text);
            else
                entry.written = std::move(entry.storage);
        }
        entry.storage = std::string();
    });
    return true;
}

size_t PerformerBlocks::JobThreadsFor(const std::vector<std::shared_ptr<Performer>>& performers)
{
    long sets = 0;
    for (const auto& p : performers)
        sets += p->GetSetDataCount();
    return sets >= kParallelFrom ? crv::misc::ParallelJobs::DefaultThreads() : 0;
}

std::function<void()> PerformerBlocks::JobThreadStart(bool inReadingChild)
{
    if (!inReadingChild)
        return {};
    return [] { wxLog::EnableLogging(false); };
}

bool PerformerBlocks::ReadLater(Performer& performer, int sets, std::string_view text, std::string& storage)
{
    return t_reading && t_reading->prv_Take(performer, sets, text, storage);
}

} // namespace crv
