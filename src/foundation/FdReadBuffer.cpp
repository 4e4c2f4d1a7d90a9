#include "foundation/FdReadBuffer.h"

#include <algorithm>
#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

namespace crv::misc {

FdReadBuffer::FdReadBuffer(int fd, size_t blockBytes, size_t keepBytes)
    : m_fd(fd)
    , m_block(blockBytes > 0 ? blockBytes : 1)
{
    setg(m_block.data(), m_block.data(), m_block.data());
    if (keepBytes == 0)
        return;
    // Pages of their own, made as the reads reach them: a process copied a moment ago (for the child that writes
    // what this buffer reads) shares the pages its heap already has with the copy, and each first write to one
    // of those copies it and stops every processor running this process to drop its cached translation.
    void* kept = mmap(nullptr, keepBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (kept == MAP_FAILED)
        return;
    madvise(kept, keepBytes, MADV_HUGEPAGE);
    m_kept = static_cast<char*>(kept);
    m_keptSize = keepBytes;
    m_keptEnd = m_kept;
    setg(m_kept, m_kept, m_kept);
}

FdReadBuffer::~FdReadBuffer()
{
    if (m_kept)
        munmap(m_kept, m_keptSize);
}

void FdReadBuffer::prv_NextRoom(char*& at, size_t& room)
{
    if (m_keptEnd) {
        const size_t left = m_kept + m_keptSize - m_keptEnd;
        if (left > 0) {
            at = m_keptEnd;
            room = std::min(left, m_block.size());
            return;
        }
        // Full: what is read from here on goes through the block, and is not kept.
        m_keptEnd = nullptr;
    }
    at = m_block.data();
    room = m_block.size();
}

FdReadBuffer::int_type FdReadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    char* at = nullptr;
    size_t room = 0;
    prv_NextRoom(at, room);
    setg(at, at, at);
    for (;;) {
        const ssize_t n = read(m_fd, at, room);
        if (n > 0) {
            if (m_keptEnd)
                m_keptEnd += n;
            setg(at, at, at + n);
            return traits_type::to_int_type(*gptr());
        }
        // The end of the input and a failed read both end the stream; the writer's exit status tells which.
        if (n == 0 || errno != EINTR)
            return traits_type::eof();
    }
}

} // namespace crv::misc
