#include "foundation/ChunkedDigest.h"

#include "foundation/ParallelJobs.h"

#include <algorithm>

namespace crv::misc {

void ChunkedDigest::Update(const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const size_t n = std::min(size, kChunkBytes - m_inChunk);
        m_chunk.Update(p, n);
        m_inChunk += n;
        m_total += n;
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

void ChunkedDigest::HashChunk(std::string_view chunk, char* into)
{
    Sha256 hash;
    hash.Update(chunk.data(), chunk.size());
    std::string digest;
    hash.FinishInto(digest);
    std::copy(digest.begin(), digest.end(), into);
}

std::string ChunkedDigest::OfHex(std::string_view bytes)
{
    const size_t chunks = (bytes.size() + kChunkBytes - 1) / kChunkBytes;
    std::string digests(chunks * Sha256::kBytes, '\0');
    char* const out = digests.data();
    {
        ParallelJobs jobs(std::min(chunks > 0 ? chunks - 1 : 0, ParallelJobs::DefaultThreads()));
        for (size_t i = 0; i < chunks; ++i)
            jobs.Add([out, bytes, i] { HashChunk(bytes.substr(i * kChunkBytes, kChunkBytes), out + i * Sha256::kBytes); });
        jobs.WaitAll();
    }
    return OfChunkDigests(digests);
}

} // namespace crv::misc
