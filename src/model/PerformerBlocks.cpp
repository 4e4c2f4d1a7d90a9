#include "model/PerformerBlocks.h"

#include "foundation/PlainRecords.h"
#include "model/Performer.h"

#include <boost/archive/archive_exception.hpp>

#include <wx/log.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace crv {

namespace {
thread_local const PerformerBlocks::Prepared* t_prepared = nullptr;
thread_local PerformerBlocks::Reading* t_reading = nullptr;
thread_local PerformerBlocks::Referring* t_referring = nullptr;

// A reference begins with a byte no block begins with (a block begins as an archive, with a number).
constexpr char kReferenceMark = '@';

bool IsReference(std::string_view text)
{
    return !text.empty() && text.front() == kReferenceMark;
}

// The next number of a reference, and the blank after it unless it is the last.
bool TakeNumber(const char*& p, const char* end, size_t& value, bool last)
{
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || next == p)
        return false;
    p = next;
    if (last)
        return p == end;
    if (p == end || *p != ' ')
        return false;
    ++p;
    return true;
}

// The number that ends right before end in bytes (at most 19 digits), and where it begins.
bool NumberBefore(std::string_view bytes, size_t end, size_t& value, size_t& begin)
{
    begin = end;
    while (begin > 0 && end - begin < 19 && bytes[begin - 1] >= '0' && bytes[begin - 1] <= '9')
        --begin;
    if (begin == end || (begin > 0 && bytes[begin - 1] >= '0' && bytes[begin - 1] <= '9'))
        return false;
    return std::from_chars(bytes.data() + begin, bytes.data() + end, value).ptr == bytes.data() + end;
}

} // namespace

// The blocks found in the file's bytes before the reading child named any, read on the job threads.
class PerformerBlocks::Referring::Ahead {
public:
    struct Found {
        size_t offset;
        size_t size;
        int sets;
        Performer::SetDataList read;
        bool ok = false;
    };

    Ahead(std::string_view bytes, std::vector<Found> found)
        : m_found(std::move(found))
    {
        m_jobs.AddMany(m_found.size(), [this, bytes](size_t i) {
            Found& f = m_found[i];
            // A guess may be anything: what it cannot be read as is only a guess that failed.
            try {
                const crv::misc::PlainRecordsOnly plainOnly;
                f.read = Performer::ReadSetDataList(bytes.substr(f.offset, f.size), f.sets);
                f.ok = true;
            } catch (...) {
                f.read.clear();
            }
        });
    }

    // Where the performers' blocks seem to lie: a block is an archive of its own ("22 serialization::archive"), and
    // the performer's record writes its number of set data and its length right before it, each after a blank. A
    // block found is passed over whole, so no block is found inside another.
    static std::vector<Found> FindAll(std::string_view bytes, long& sets)
    {
        static constexpr std::string_view kArchive = " 22 serialization::archive ";
        // A performer's record allows no more set data (Performer::load).
        constexpr size_t kMostSets = 100000;
        std::vector<Found> found;
        sets = 0;
        size_t from = 0;
        while (from < bytes.size()) {
            const void* hit = memmem(bytes.data() + from, bytes.size() - from, kArchive.data(), kArchive.size());
            if (!hit)
                break;
            const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - bytes.data());
            const size_t start = at + 1;
            from = start;
            size_t size = 0, count = 0, sizeBegin = 0, countBegin = 0;
            if (!NumberBefore(bytes, at, size, sizeBegin) || sizeBegin < 2 || bytes[sizeBegin - 1] != ' '
                || !NumberBefore(bytes, sizeBegin - 1, count, countBegin) || countBegin == 0
                || bytes[countBegin - 1] != ' ' || count > kMostSets || size < kArchive.size() - 2
                || size > bytes.size() - start)
                continue;
            found.push_back({ start, size, static_cast<int>(count), {}, false });
            sets += static_cast<long>(count);
            from = start + size;
        }
        return found;
    }

    // The block found at the offset, of the size and number of set data.
    std::optional<size_t> Find(size_t offset, size_t size, int sets) const
    {
        const auto at = std::lower_bound(
            m_found.begin(), m_found.end(), offset, [](const Found& f, size_t o) { return f.offset < o; });
        if (at == m_found.end() || at->offset != offset || at->size != size || at->sets != sets)
            return std::nullopt;
        return static_cast<size_t>(at - m_found.begin());
    }

    // Waits for the block's read; true, and the performer holds what was read, when it read as plain records.
    bool Take(size_t index, Performer& performer)
    {
        m_jobs.Wait(index);
        Found& f = m_found[index];
        if (!f.ok)
            return false;
        performer.TakeSetData(std::move(f.read));
        f.ok = false;
        return true;
    }

    void WaitAll() { m_jobs.WaitAll(); }

private:
    // In the order of the bytes; before the jobs, which refer to them and end first (a read that failed before
    // it took what was read ahead drops the jobs not yet begun).
    std::vector<Found> m_found;
    crv::misc::ParallelJobs m_jobs;
};

void PerformerBlocks::Referring::ReadAhead()
{
    if (m_inChild || m_ahead || m_dropped)
        return;
    long sets = 0;
    std::vector<Ahead::Found> found = Ahead::FindAll(m_bytes, sets);
    // A small drill reads faster than threads start.
    if (sets >= kParallelFrom)
        m_ahead = std::make_unique<Ahead>(m_bytes, std::move(found));
}

void PerformerBlocks::Referring::DropBytes()
{
    if (m_ahead)
        m_ahead->WaitAll();
    m_dropped = true;
}

PerformerBlocks::Referring::Referring(std::string_view bytes)
    : m_bytes(bytes)
    , m_inChild(true)
    , m_handsOn(true)
    , m_outer(t_referring)
{
    t_referring = this;
}

PerformerBlocks::Referring::Referring(std::string_view bytes, ReadElsewhere readElsewhere)
    : m_bytes(bytes)
    , m_readElsewhere(std::move(readElsewhere))
    , m_inChild(false)
    , m_handsOn(false)
    , m_outer(t_referring)
{
    t_referring = this;
}

PerformerBlocks::Referring::~Referring()
{
    t_referring = m_outer;
}

void PerformerBlocks::Referring::ReadInChild()
{
    if (t_referring && t_referring->m_inChild)
        t_referring->m_handsOn = false;
}

void PerformerBlocks::Referring::ReadHandedOn() const
{
    for (const Block& block : m_handedOn) {
        Performer performer;
        performer.ReadSetDataBlock(block.text, block.sets);
    }
}

bool PerformerBlocks::Referring::prv_Holds(std::string_view text) const
{
    const auto begin = reinterpret_cast<uintptr_t>(m_bytes.data());
    const auto at = reinterpret_cast<uintptr_t>(text.data());
    return at >= begin && at - begin <= m_bytes.size() && text.size() <= m_bytes.size() - (at - begin);
}

std::string PerformerBlocks::Referring::prv_Reference(std::string_view text, int sets) const
{
    return kReferenceMark + std::to_string(static_cast<size_t>(text.data() - m_bytes.data())) + " "
        + std::to_string(text.size()) + " " + std::to_string(sets);
}

std::string_view PerformerBlocks::Referring::prv_Resolve(std::string_view reference, int sets) const
{
    const char* p = reference.data() + 1;
    const char* end = reference.data() + reference.size();
    size_t offset = 0, size = 0, referredSets = 0;
    if (m_dropped || !TakeNumber(p, end, offset, false) || !TakeNumber(p, end, size, false)
        || !TakeNumber(p, end, referredSets, true) || offset > m_bytes.size() || size > m_bytes.size() - offset
        || referredSets != static_cast<size_t>(std::max(sets, 0)))
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
            "the reading process named a block the file does not hold");
    return m_bytes.substr(offset, size);
}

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

int PerformerBlocks::SetsToWrite(const Performer& performer)
{
    const std::string* prepared = PreparedFor(performer);
    if (!prepared || !IsReference(*prepared))
        return performer.GetSetDataCount();
    // The child's own reference: offset, length, set data.
    const size_t last = prepared->rfind(' ');
    return std::stoi(prepared->substr(last + 1));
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

bool PerformerBlocks::Reading::IsDone(size_t job) const
{
    const Entry& entry = m_entries[job];
    return !entry.job || m_jobs.IsDone(*entry.job);
}

std::string PerformerBlocks::Reading::Finish(size_t job)
{
    Entry& entry = m_entries[job];
    if (entry.job)
        m_jobs.Wait(*entry.job);
    return std::move(entry.written);
}

void PerformerBlocks::Reading::FinishAll()
{
    m_jobs.WaitAll();
    if (const Referring* referring = t_referring)
        for (Entry& entry : m_entries)
            if (entry.ahead && !referring->m_ahead->Take(*entry.ahead, *entry.performer))
                entry.elsewhere = true;
    std::vector<Entry*> elsewhere;
    for (Entry& entry : m_entries)
        if (entry.elsewhere)
            elsewhere.push_back(&entry);
    if (elsewhere.empty())
        return;
    const Referring* referring = t_referring;
    if (!referring || !referring->m_readElsewhere)
        throw std::logic_error("PerformerBlocks: blocks to read elsewhere and nowhere to read them");
    std::vector<Referring::Block> blocks;
    blocks.reserve(elsewhere.size());
    for (const Entry* entry : elsewhere)
        blocks.push_back({ entry->text, entry->sets });
    // Each block given back is read at once, as the rest of the reply is (this program's own writing), while the
    // next ones come.
    const size_t first = m_jobs.Count();
    size_t given = 0;
    std::exception_ptr failed;
    try {
        referring->m_readElsewhere(blocks, [this, &elsewhere, &given](std::string block) {
            if (given == elsewhere.size())
                throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                    "the reading process gave back more blocks than it was given");
            Entry& entry = *elsewhere[given++];
            entry.elsewhere = false;
            entry.written = std::move(block);
            // Its text goes as soon as it was read: all of them together are about the drill's file again.
            const auto read = [&entry] {
                entry.performer->ReadSetDataBlock(entry.written, entry.sets);
                entry.written = std::string();
            };
            if (m_jobsBegun)
                m_jobs.Add(read);
            else
                read();
        });
        if (given != elsewhere.size())
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                "the reading process gave back fewer blocks than it was given");
    } catch (...) {
        failed = std::current_exception();
    }
    for (size_t job = first; job < m_jobs.Count(); ++job) {
        try {
            m_jobs.Wait(job);
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
    }
    if (failed)
        std::rethrow_exception(failed);
}

void PerformerBlocks::Reading::prv_Read(Entry& entry) const
{
    if (entry.referred) {
        try {
            const crv::misc::PlainRecordsOnly plainOnly;
            entry.performer->ReadSetDataBlock(entry.text, entry.sets);
        } catch (...) {
            entry.elsewhere = true;
        }
        return;
    }
    entry.performer->ReadSetDataBlock(entry.text, entry.sets);
    // Written again from what was read, the block is about as long as it was.
    const size_t readSize = entry.text.size();
    entry.storage = std::string();
    if (m_alsoWrite)
        entry.written = entry.performer->WriteSetDataBlock(readSize + readSize / 8);
}

bool PerformerBlocks::Reading::prv_Take(Performer& performer, int sets, std::string_view text, std::string& storage)
{
    m_setsSeen += sets;
    ++m_performersSeen;
    Referring* referring = t_referring;
    // The reading child hands a block lying in the file's bytes on unread: this process reads it there.
    if (referring && referring->m_handsOn && m_alsoWrite && storage.empty() && referring->prv_Holds(text)) {
        m_entries.emplace_back(
            Entry { &performer, sets, {}, {}, referring->prv_Reference(text, sets), {}, false, false, {} });
        referring->m_handedOn.push_back({ text, sets });
        m_handed = m_entries.size() - 1;
        return true;
    }
    // The performers still to come are taken to be as large as this one.
    const long expected = m_setsSeen + static_cast<long>(sets) * std::max(0L, m_performers - m_performersSeen);
    m_jobsBegun = m_jobsBegun || expected >= kParallelFrom;
    const bool referred = referring && !referring->m_inChild && IsReference(text);
    if (referred) {
        text = referring->prv_Resolve(text, sets);
        storage = std::string();
        if (referring->m_ahead)
            if (const std::optional<size_t> ahead = referring->m_ahead->Find(
                    static_cast<size_t>(text.data() - referring->m_bytes.data()), text.size(), sets)) {
                m_entries.emplace_back(Entry { &performer, sets, {}, text, {}, {}, true, false, ahead });
                m_handed = m_entries.size() - 1;
                return true;
            }
    }
    if (!m_jobsBegun && !referred)
        return false;
    Entry& entry
        = m_entries.emplace_back(Entry { &performer, sets, std::move(storage), text, {}, {}, referred, false, {} });
    // A text read into storage moved with it.
    if (!entry.storage.empty())
        entry.text = entry.storage;
    m_handed = m_entries.size() - 1;
    if (m_jobsBegun)
        entry.job = m_jobs.Add([this, &entry] { prv_Read(entry); });
    else
        prv_Read(entry);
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
