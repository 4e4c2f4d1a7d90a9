#include "foundation/ArchiveTokenReader.h"

#include "foundation/ArchiveNumberGet.h"
#include "foundation/ArchiveReadBuffer.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/PlainRecords.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>

#include <istream>
#include <limits>

namespace crv::misc {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

ArchiveTokenReader::ArchiveTokenReader(boost::archive::text_iarchive& ar)
    : m_ar(ar)
    , m_in(ArchiveStreamScope::InputOf(ar, m_buffer))
    , m_state(m_in)
{
}

const char* ArchiveTokenReader::prv_Token() const
{
    // A stream that failed or ended fails the next token, which the archive tells.
    if (!m_state || !m_state->good())
        return nullptr;
    const char* p = m_buffer->Unread();
    const char* end = m_buffer->UnreadEnd();
    while (p != end && IsArchiveBlank(*p))
        ++p;
    return p == end ? nullptr : p;
}

void ArchiveTokenReader::prv_Refuse(const char* to)
{
    m_buffer->Consume(static_cast<size_t>(to - m_buffer->Unread()));
    m_in->setstate(std::ios_base::failbit);
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
}

template <class Read, class T> ArchiveTokenReader& ArchiveTokenReader::prv_Number(T& v)
{
    const char* first = prv_Token();
    // Up to four digits before a blank, as most of a drill's numbers are (counts, flags, whole positions): every
    // type reads them as the same whole number, exactly.
    if (first) {
        const char* end = m_buffer->UnreadEnd();
        const char* p = first;
        unsigned int whole = 0;
        for (; p != end && p - first < 5 && IsDigit(*p); ++p)
            whole = whole * 10 + static_cast<unsigned int>(*p - '0');
        if (p != first && p - first < 5 && p != end && IsArchiveBlank(*p)) {
            v = static_cast<T>(whole);
            m_buffer->Consume(static_cast<size_t>(p - m_buffer->Unread()));
            return *this;
        }
    }
    std::ios_base::iostate err = std::ios_base::goodbit;
    Read read = 0;
    const char* last = first ? ParseArchiveNumber(first, m_buffer->UnreadEnd(), err, read) : nullptr;
    if (!last) {
        m_ar >> v;
        return *this;
    }
    if constexpr (!std::is_same_v<Read, T>)
        if (read < std::numeric_limits<T>::min() || read > std::numeric_limits<T>::max())
            err |= std::ios_base::failbit;
    if (err & std::ios_base::failbit)
        prv_Refuse(last);
    m_buffer->Consume(static_cast<size_t>(last - m_buffer->Unread()));
    v = static_cast<T>(read);
    return *this;
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(bool& v)
{
    // Only a lone 0 or 1 is taken here; the stream reads a flag as a long and refuses any other value.
    const char* first = prv_Token();
    if (first && (*first == '0' || *first == '1') && first + 1 != m_buffer->UnreadEnd() && !IsDigit(first[1])) {
        v = *first == '1';
        m_buffer->Consume(static_cast<size_t>(first + 1 - m_buffer->Unread()));
    } else {
        m_ar >> v;
    }
    return *this;
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(int& v)
{
    return prv_Number<long>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(long& v)
{
    return prv_Number<long>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(unsigned int& v)
{
    return prv_Number<unsigned int>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(unsigned long& v)
{
    return prv_Number<unsigned long>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(float& v)
{
    return prv_Number<float>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(double& v)
{
    return prv_Number<double>(v);
}

ArchiveTokenReader& ArchiveTokenReader::operator>>(std::string& v)
{
    std::string_view text;
    if (prv_TextInBuffer(text)) {
        v.assign(text.data(), text.size());
        return *this;
    }
    // The library makes the text as long as the bytes say before it reads them.
    RequirePlainRecords(false, "a text that does not lie whole in the bytes");
    m_ar >> v;
    return *this;
}

void ArchiveTokenReader::ReadText(std::string_view& text, std::string& storage)
{
    if (m_buffer && m_buffer->KeepsReadBytes() && prv_TextInBuffer(text))
        return;
    *this >> storage;
    text = storage;
}

bool ArchiveTokenReader::prv_TextInBuffer(std::string_view& text)
{
    // The archive reads a text as its length, one byte (the blank), and that many bytes.
    const char* first = prv_Token();
    std::ios_base::iostate err = std::ios_base::goodbit;
    unsigned long size = 0;
    const char* end = first ? m_buffer->UnreadEnd() : nullptr;
    const char* last = first ? ParseArchiveNumber(first, end, err, size) : nullptr;
    if (last && (err & std::ios_base::failbit))
        prv_Refuse(last);
    if (!last || size > static_cast<unsigned long>(end - last - 1))
        return false;
    text = std::string_view(last + 1, size);
    m_buffer->Consume(static_cast<size_t>(last + 1 + size - m_buffer->Unread()));
    return true;
}

} // namespace crv::misc
