#include "foundation/ChunkedDigest.h"

#include "foundation/ParallelJobs.h"
#include "foundation/ReusedBlock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <optional>

namespace crv::misc {

namespace {

void HashChunk(std::string_view chunk, char* into)
{
    Sha256 hash;
    hash.Update(chunk.data(), chunk.size());
    std::string digest;
    hash.FinishInto(digest);
    std::copy(digest.begin(), digest.end(), into);
}

} // namespace

struct ChunkedDigest::Threaded {
    // The chunks gathered and not yet hashed take turns in these buffers: the writer outruns the hashing only on
    // a slow machine, and then waits for a buffer rather than holding the whole file. (Fresh memory for each chunk
    // costs more in page faults than the hash: the buffers are made once, from the blocks a save reuses.)
    static constexpr size_t kBuffers = 4;
    static_assert(ReusedBlock::kBytes == kChunkBytes);

    std::array<std::optional<ReusedBlock>, kBuffers> buffers;
    // The buffer of the chunk being gathered (none before its first byte), and how much it holds.
    char* gathering = nullptr;
    size_t gathered = 0;
    // The chunks' digests, in order, each written by its job (a deque: the places stay where they are). The jobs
    // end before it and the buffers go.
    std::deque<std::array<char, Sha256::kBytes>> digests;
    ParallelJobs jobs { 2 };

    // The buffer the next chunk is gathered in, once the job that hashed its last one ended.
    char* NextBuffer()
    {
        const size_t chunk = jobs.Count();
        if (chunk >= kBuffers)
            jobs.Wait(chunk - kBuffers);
        std::optional<ReusedBlock>& buffer = buffers[chunk % kBuffers];
        if (!buffer)
            buffer.emplace();
        return buffer->Data();
    }
};

ChunkedDigest::ChunkedDigest(bool onThreads)
    : m_threaded(onThreads ? std::make_unique<Threaded>() : nullptr)
{
}

ChunkedDigest::~ChunkedDigest() = default;

void ChunkedDigest::prv_HandOn()
{
    Threaded& t = *m_threaded;
    char* const into = t.digests.emplace_back().data();
    const std::string_view chunk(t.gathering, t.gathered);
    t.gathering = nullptr;
    t.gathered = 0;
    t.jobs.Add([chunk, into] { HashChunk(chunk, into); });
}

void ChunkedDigest::Update(const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    if (m_threaded) {
        Threaded& t = *m_threaded;
        while (size > 0) {
            if (!t.gathering)
                t.gathering = t.NextBuffer();
            const size_t n = std::min(size, kChunkBytes - t.gathered);
            std::memcpy(t.gathering + t.gathered, p, n);
            t.gathered += n;
            p += n;
            size -= n;
            if (t.gathered == kChunkBytes)
                prv_HandOn();
        }
        return;
    }
    while (size > 0) {
        const size_t n = std::min(size, kChunkBytes - m_inChunk);
        m_chunk.Update(p, n);
        m_inChunk += n;
        p += n;
        size -= n;
        if (m_inChunk == kChunkBytes) {
            m_chunk.FinishInto(m_digests);
            m_inChunk = 0;
        }
    }
}

std::string ChunkedDigest::FinishHex()
{
    if (m_threaded) {
        Threaded& t = *m_threaded;
        if (t.gathered > 0)
            prv_HandOn();
        t.jobs.WaitAll();
        for (const auto& digest : t.digests)
            m_digests.append(digest.data(), digest.size());
        t.digests.clear();
    }
    if (m_inChunk > 0)
        m_chunk.FinishInto(m_digests);
    m_inChunk = 0;
    return OfChunkDigests(m_digests);
}

std::string ChunkedDigest::OfChunkDigests(const std::string& digests)
{
    Sha256 top;
    top.Update(digests.data(), digests.size());
    return top.FinishHex();
}

std::optional<std::string> ChunkedDigest::OfChunks(
    size_t size, const std::function<std::optional<std::string_view>(size_t offset, size_t length)>& chunkAt)
{
    const size_t chunks = (size + kChunkBytes - 1) / kChunkBytes;
    std::string digests(chunks * Sha256::kBytes, '\0');
    char* const out = digests.data();
    std::atomic<bool> had { true };
    {
        ParallelJobs jobs(std::min(chunks > 0 ? chunks - 1 : 0, ParallelJobs::DefaultThreads()));
        for (size_t i = 0; i < chunks; ++i)
            jobs.Add([&chunkAt, &had, out, size, i] {
                const size_t offset = i * kChunkBytes;
                const std::optional<std::string_view> chunk = chunkAt(offset, std::min(kChunkBytes, size - offset));
                if (!chunk) {
                    had.store(false, std::memory_order_relaxed);
                    return;
                }
                HashChunk(*chunk, out + i * Sha256::kBytes);
            });
        jobs.WaitAll();
    }
    if (!had.load())
        return std::nullopt;
    return OfChunkDigests(digests);
}

std::string ChunkedDigest::OfHex(std::string_view bytes)
{
    return *OfChunks(bytes.size(), [bytes](size_t offset, size_t length) { return bytes.substr(offset, length); });
}

} // namespace crv::misc
