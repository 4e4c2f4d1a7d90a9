#include "foundation/TrailingNewlineTrimmer.h"

namespace crv::misc {

TrailingNewlineTrimmer::TrailingNewlineTrimmer(std::streambuf& target)
    : m_target(target)
    , m_block(64 * 1024)
{
    setp(m_block.data(), m_block.data() + m_block.size());
}

bool TrailingNewlineTrimmer::prv_Pass()
{
    const char* begin = pbase();
    const char* end = pptr();
    setp(m_block.data(), m_block.data() + m_block.size());
    return prv_PassOn(begin, end);
}

bool TrailingNewlineTrimmer::prv_PassOn(const char* begin, const char* end)
{
    const char* kept = end;
    while (kept != begin && kept[-1] == '\n')
        --kept;
    if (kept == begin) {
        m_heldNewlines += static_cast<size_t>(end - begin);
        return true;
    }
    for (; m_heldNewlines > 0; --m_heldNewlines)
        if (m_target.sputc('\n') == traits_type::eof())
            return false;
    const std::streamsize n = kept - begin;
    if (m_target.sputn(begin, n) != n)
        return false;
    m_heldNewlines = static_cast<size_t>(end - kept);
    return true;
}

TrailingNewlineTrimmer::int_type TrailingNewlineTrimmer::overflow(int_type c)
{
    if (!prv_Pass())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize TrailingNewlineTrimmer::xsputn(const char* s, std::streamsize n)
{
    // Bytes that would fill much of the buffer are copied into it for nothing.
    if (n < static_cast<std::streamsize>(m_block.size() / 16))
        return std::streambuf::xsputn(s, n);
    return prv_Pass() && prv_PassOn(s, s + n) ? n : 0;
}

int TrailingNewlineTrimmer::sync()
{
    return prv_Pass() && m_target.pubsync() == 0 ? 0 : -1;
}

} // namespace crv::misc
