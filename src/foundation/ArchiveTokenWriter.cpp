#include "foundation/ArchiveTokenWriter.h"

#include "foundation/ArchiveNumberPut.h"
#include "foundation/ArchiveStreamScope.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/string.hpp>

#include <cstring>
#include <exception>
#include <ostream>

namespace crv::misc {

ArchiveTokenWriter::ArchiveTokenWriter(boost::archive::text_oarchive& ar)
    : m_ar(ar)
    , m_out(ArchiveStreamScope::OutputOf(ar))
    // Once the archive wrote its header, a blank comes before each of its tokens: it puts a newline only before
    // an object's id, which it writes right after (and after binary data, which these records never hold).
    , m_separatorKnown(m_out && !(ar.get_flags() & boost::archive::no_header))
    , m_exceptions(std::uncaught_exceptions())
{
}

ArchiveTokenWriter::~ArchiveTokenWriter()
{
    if (std::uncaught_exceptions() != m_exceptions)
        return;
    try {
        prv_Flush();
    } catch (...) {
        // Only a stream told to throw gets here; it keeps its failure, which the archive's next token reports.
    }
}

boost::archive::text_oarchive& ArchiveTokenWriter::Archive()
{
    prv_Flush();
    return m_ar;
}

char* ArchiveTokenWriter::prv_Room(size_t n)
{
    if (!m_out || !m_separatorKnown)
        return nullptr;
    // As the archive does before every token: a stream that failed takes nothing more.
    if (m_out->fail())
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    if (m_used + 1 + n > kBytes)
        prv_Flush();
    // The archive's separator between tokens once one is written (a newline comes only before an object's id).
    m_bytes[m_used++] = ' ';
    return m_bytes + m_used;
}

void ArchiveTokenWriter::prv_Flush()
{
    if (m_used == 0)
        return;
    m_out->write(m_bytes, static_cast<std::streamsize>(m_used));
    m_used = 0;
}

template <class T, class Text> ArchiveTokenWriter& ArchiveTokenWriter::prv_Number(T v, Text text)
{
    if (char* p = prv_Room(kArchiveNumberChars)) {
        m_used = static_cast<size_t>(FormatArchiveNumber(p, text) - m_bytes);
    } else {
        m_ar << v;
        m_separatorKnown = true;
    }
    return *this;
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(int v)
{
    return prv_Number(v, static_cast<long>(v));
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(long v)
{
    return prv_Number(v, v);
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(unsigned int v)
{
    return prv_Number(v, static_cast<unsigned long>(v));
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(unsigned long v)
{
    return prv_Number(v, v);
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(bool v)
{
    if (char* p = prv_Room(1)) {
        *p = v ? '1' : '0';
        ++m_used;
    } else {
        m_ar << v;
        m_separatorKnown = true;
    }
    return *this;
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(float v)
{
    return prv_Number(v, v);
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(double v)
{
    return prv_Number(v, v);
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(const std::string& v)
{
    // The archive writes a text as its length, a blank and its bytes.
    char* p = prv_Room(kArchiveNumberChars + 1);
    if (!p) {
        m_ar << v;
        m_separatorKnown = true;
        return *this;
    }
    m_used = static_cast<size_t>(FormatArchiveNumber(p, static_cast<unsigned long>(v.size())) - m_bytes);
    m_bytes[m_used++] = ' ';
    if (v.size() <= kBytes - m_used) {
        std::memcpy(m_bytes + m_used, v.data(), v.size());
        m_used += v.size();
    } else {
        prv_Flush();
        m_out->write(v.data(), static_cast<std::streamsize>(v.size()));
    }
    return *this;
}

} // namespace crv::misc
