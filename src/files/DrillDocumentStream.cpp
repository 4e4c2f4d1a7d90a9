#include "files/DrillDocumentStream.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/ProductionInfo.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveBlock.h"
#include "foundation/ByteViewBuffer.h"
#include "foundation/IsolatedWork.h"
#include "model/Performer.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>

#include <wx/log.h>

#include <exception>
#include <istream>
#include <locale>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Ends a write whose read failed: the reply is cut where it stands.
struct WriteGivenUp { };

// The reply's first line: the drill's version and whether the file held a segment.
void WriteAccepted(std::ostream& out, int version, bool hasSegment)
{
    out << "OK " << version << " " << (hasSegment ? "1" : "0") << "\n";
}

} // namespace

// The child reads on this (the forking) thread, as it always did, and writes on a thread of its own. A forked
// copy of a threaded program may only start a thread when nothing the thread needs is held by a lock of a parent
// thread that is gone. What the writer needs beyond what the reading thread needs anyway is what a new thread
// needs (its stack, its allocator arena, the loader's thread storage), whose locks the C library puts back in
// the child at the fork, and wx's record of the thread, which turning its logging off makes once under a wx lock
// that a parent thread holds only while it makes its own record (a texture worker as it starts): a child that
// would wait on it is ended by its time limit, and the program reports the file as not read, never a wrong
// drill. While the performers stream, the two threads share only the performers handed over, each of which the
// reader leaves alone once handed over and until the writer wrote it (PerformersRead); the rest of the drill is
// written once the read ended.
void DrillDocumentStream::Reply(std::string_view bytes, ProductionInfo& show, std::ostream& out)
{
    // The header's numbers in the same form whatever the program's locale groups them into.
    out.imbue(std::locale::classic());
    DrillDocument document(show);
    document.m_fixUps = false;
    std::string refusal;
    // The program has the same bytes: it reads the performers' blocks there itself.
    const crv::PerformerBlocks::Referring referring(bytes);
    DrillDocumentStream stream(document, show, out);
    const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
    try {
        crv::misc::ByteViewBuffer view(bytes.data(), bytes.size());
        std::istream in(&view);
        crv::misc::ReadDrillArchive(in, [&document](boost::archive::text_iarchive& ar) { ar >> document; });
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        try {
            referring.ReadHandedOn();
        } catch (...) {
            error = std::current_exception();
        }
        refusal = crv::misc::RefusalOf(error);
    }
    const bool started = stream.prv_Started();
    const bool written = stream.prv_Finish(refusal.empty());
    if (started) {
        if (!refusal.empty())
            throw crv::IsolatedReader::Refusal(refusal);
        if (!written)
            out.setstate(std::ios::badbit);
        return;
    }
    // Nothing went out yet: a file refused before its performers, one from a newer program (read up to its
    // version), or no thread to write with.
    if (!refusal.empty()) {
        out << refusal;
        return;
    }
    WriteAccepted(out, document.GetLoadFileVersion(), show.GetSegmentCount() > 0);
    // A failure from here on (the time or memory limit while writing) ends the child, which the reader learns
    // from its exit.
    if (document.GetLoadFileVersion() <= DrillDocument::kDrillVersion)
        DrillDocument::prv_Write(out, show);
}

void DrillDocumentStream::ReplyBlocks(
    const std::vector<crv::PerformerBlocks::Referring::Block>& blocks, std::ostream& out)
{
    out.imbue(std::locale::classic());
    out << "OK " << blocks.size() << "\n";
    std::vector<std::string> written(blocks.size());
    try {
        long sets = 0;
        for (const auto& block : blocks)
            sets += block.sets;
        crv::misc::ParallelJobs jobs(
            sets >= crv::PerformerBlocks::kParallelFrom ? crv::misc::ParallelJobs::DefaultThreads() : 0,
            crv::PerformerBlocks::JobThreadStart(true));
        for (size_t i = 0; i < blocks.size(); ++i)
            jobs.Add([&blocks, &written, i] {
                Performer performer;
                performer.ReadSetDataBlock(blocks[i].text, blocks[i].sets);
                const size_t size = blocks[i].text.size();
                written[i] = performer.WriteSetDataBlock(size + size / 8);
            });
        // Each goes as soon as it and those before it are written, while the later ones are read.
        for (size_t i = 0; i < blocks.size(); ++i) {
            jobs.Wait(i);
            out << written[i].size() << '\n';
            out.write(written[i].data(), static_cast<std::streamsize>(written[i].size()));
            written[i] = std::string();
        }
    } catch (...) {
        throw crv::IsolatedReader::Refusal(crv::misc::RefusalOf(std::current_exception()));
    }
}

DrillDocumentStream::DrillDocumentStream(const DrillDocument& document, const ProductionInfo& show, std::ostream& out)
    : m_document(document)
    , m_show(show)
    , m_out(out)
{
    PerformerListSingleton::SetStream(this);
}

DrillDocumentStream::~DrillDocumentStream()
{
    prv_Finish(false);
}

void DrillDocumentStream::HeadRead(int last, int count)
{
    if (prv_Started())
        throw std::runtime_error("DrillDocumentStream: a second list of performers");
    m_last = last;
    m_count = count;
    // What the reply's first line tells is known here: the drill version and the segment come before the
    // performers, and nothing after them changes either.
    m_version = m_document.GetLoadFileVersion();
    m_hasSegment = m_show.GetSegmentCount() > 0;
    try {
        m_writer = std::thread([this] { prv_Write(); });
    } catch (const std::system_error&) {
        // No thread: the drill is written once it was read, as a single thread does it, from what was read.
        crv::PerformerBlocks::Referring::ReadInChild();
    }
}

void DrillDocumentStream::PerformerRead(const std::shared_ptr<const Performer>& performer, std::string block)
{
    if (!prv_Started())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_handed.emplace_back(performer, std::move(block));
    }
    m_changed.notify_all();
}

void DrillDocumentStream::PerformersRead()
{
    if (!prv_Started())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_atTail || m_writerDone; });
}

void DrillDocumentStream::WrittenHead(int& last, int& count)
{
    // The file's own numbers. The list this process reads the reply into applies the same rules to them as a
    // direct read of the file would (a last number below a performer's, a performer read twice): so the reply
    // gives the drill the file gives, though this child's list, read to its end, may differ from them.
    last = m_last;
    count = m_count;
}

std::shared_ptr<const Performer> DrillDocumentStream::NextPerformer(std::string& block)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Caught up with the read: what was written goes to the program, which reads those performers meanwhile
    // (a few at a time, so neither side wakes for each).
    if (m_handed.empty() && m_unflushed >= kFlushEvery) {
        lock.unlock();
        m_out.flush();
        m_unflushed = 0;
        lock.lock();
    }
    m_changed.wait(lock, [this] { return !m_handed.empty() || m_read != Read::Performers; });
    if (m_handed.empty())
        throw WriteGivenUp();
    ++m_unflushed;
    std::shared_ptr<const Performer> next = std::move(m_handed.front().first);
    block = std::move(m_handed.front().second);
    m_handed.pop_front();
    return next;
}

void DrillDocumentStream::BeforeTail()
{
    // The program reads the performers' blocks while this child reads on.
    m_out.flush();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_atTail = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_read != Read::Performers; });
    if (m_read == Read::Failed)
        throw WriteGivenUp();
}

void DrillDocumentStream::prv_Write()
{
    // wx keeps logging per thread: this one's goes off before anything here could log, so nothing reaches the
    // buffer wx keeps for the main thread nor wakes the event loop (whose wake-up the child shares with the
    // program).
    wxLog::EnableLogging(false);
    bool ok = false;
    try {
        WriteAccepted(m_out, m_version, m_hasSegment);
        // The performers are written as they were read, before the read's own fix-ups after them (sets past the
        // drill's, subsets no set has, form names). The fix-ups see only what the reply carries too, so this
        // process's read of the reply makes them again, as a direct read of the file would.
        DrillDocument::prv_Write(m_out, m_show);
        ok = m_out.good();
    } catch (...) {
        // The reply ends here; the child's exit tells this process it is cut.
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_writerDone = true;
        m_writerOk = ok;
    }
    m_changed.notify_all();
}

bool DrillDocumentStream::prv_Finish(bool readWhole)
{
    if (prv_Started()) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_read = readWhole ? Read::Whole : Read::Failed;
        }
        m_changed.notify_all();
        m_writer.join();
    }
    // Only now: the writer reads the setting as it reaches the list, and a write after this one is a plain one.
    PerformerListSingleton::SetStream(nullptr);
    return m_writerOk;
}
