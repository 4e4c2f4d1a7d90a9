#pragma once
// A file's digest that several threads can compute at once: the SHA-256 of the SHA-256s of its 256 KiB chunks,
// in order. It is as hard to forge as SHA-256 itself, and a drill of megabytes is hashed in a fraction of the
// time one hash over all its bytes takes, so checking that a file is one this program wrote costs little.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Sha256.h"

namespace crv::misc {

class ChunkedDigest {
public:
    static constexpr size_t kChunkBytes = size_t(256) * 1024;

    // onThreads: each whole chunk is copied and hashed on a thread while the next is fed (a large file's writer
    // then does not wait for its hashing); else every byte is hashed as it is fed.
    explicit ChunkedDigest(bool onThreads = false);
    ~ChunkedDigest();
    ChunkedDigest(const ChunkedDigest&) = delete;
    ChunkedDigest& operator=(const ChunkedDigest&) = delete;

    // Fed in pieces of any size, as a file is written.
    void Update(const void* data, size_t size);
    // The digest of everything given so far, as 64 lower-case hex digits; call once.
    std::string FinishHex();

    // The digest of bytes that may already lie whole in memory, hashed chunk by chunk on several threads.
    static std::string OfHex(std::string_view bytes);
    // The digest of size bytes had chunk by chunk on several threads: chunkAt(offset, length) gives a chunk's
    // bytes (reading them, say), or nothing when they cannot be had, and then neither is the digest.
    static std::optional<std::string> OfChunks(
        size_t size, const std::function<std::optional<std::string_view>(size_t offset, size_t length)>& chunkAt);

private:
    // The digest of the chunks' digests given in order, one per chunk of kChunkBytes.
    static std::string OfChunkDigests(const std::string& digests);

    // Hands the whole chunk gathered to a job.
    void prv_HandOn();

    Sha256 m_chunk;
    size_t m_inChunk = 0;
    std::string m_digests;
    // With threads: the chunk being gathered, and the jobs hashing those before it into their digests' places.
    struct Threaded;
    std::unique_ptr<Threaded> m_threaded;
};

} // namespace crv::misc
