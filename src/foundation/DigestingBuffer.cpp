#include "foundation/DigestingBuffer.h"

namespace crv::misc {

DigestingBuffer::DigestingBuffer(std::streambuf& target)
    : m_target(target)
{
}

DigestingBuffer::int_type DigestingBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DigestingBuffer::xsputn(const char* s, std::streamsize n)
{
    const std::streamsize taken = m_target.sputn(s, n);
    if (taken > 0) {
        m_hash.Update(s, static_cast<size_t>(taken));
        m_passed += static_cast<uint64_t>(taken);
    }
    return taken;
}

int DigestingBuffer::sync()
{
    return m_target.pubsync();
}

} // namespace crv::misc
