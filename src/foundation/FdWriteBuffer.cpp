#include "foundation/FdWriteBuffer.h"

#include <cerrno>

#include <unistd.h>

namespace crv::misc {

FdWriteBuffer::FdWriteBuffer(int fd, size_t blockBytes)
    : m_fd(fd)
    , m_block(blockBytes > 0 ? blockBytes : 1)
{
    setp(m_block.data(), m_block.data() + m_block.size());
}

FdWriteBuffer::int_type FdWriteBuffer::overflow(int_type c)
{
    if (sync() != 0)
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdWriteBuffer::sync()
{
    const size_t n = static_cast<size_t>(pptr() - pbase());
    setp(m_block.data(), m_block.data() + m_block.size());
    // Once a write failed (the reader went away) the rest is dropped: a stream cut in the middle is worthless.
    if (!m_failed && n > 0)
        m_failed = !prv_WriteAll(m_block.data(), n);
    return m_failed ? -1 : 0;
}

bool FdWriteBuffer::prv_WriteAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace crv::misc
