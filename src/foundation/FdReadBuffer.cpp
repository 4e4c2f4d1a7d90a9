#include "foundation/FdReadBuffer.h"

#include <cerrno>

#include <unistd.h>

namespace crv::misc {

FdReadBuffer::FdReadBuffer(int fd, size_t blockBytes)
    : m_fd(fd)
    , m_block(blockBytes > 0 ? blockBytes : 1)
{
    setg(m_block.data(), m_block.data(), m_block.data());
}

FdReadBuffer::int_type FdReadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    setg(m_block.data(), m_block.data(), m_block.data());
    for (;;) {
        const ssize_t n = read(m_fd, m_block.data(), m_block.size());
        if (n > 0) {
            setg(m_block.data(), m_block.data(), m_block.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        // The end of the input and a failed read both end the stream; the writer's exit status tells which.
        if (n == 0 || errno != EINTR)
            return traits_type::eof();
    }
}

} // namespace crv::misc
