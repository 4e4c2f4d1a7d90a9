#include "foundation/ChunkedDigest.h"

#include "foundation/ParallelJobs.h"

#include <algorithm>
#include <atomic>

namespace crv::misc {

void ChunkedDigest::Update(const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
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
                Sha256 hash;
                hash.Update(chunk->data(), chunk->size());
                std::string digest;
                hash.FinishInto(digest);
                std::copy(digest.begin(), digest.end(), out + i * Sha256::kBytes);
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
