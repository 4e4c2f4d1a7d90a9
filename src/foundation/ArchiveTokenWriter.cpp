#include "foundation/ArchiveTokenWriter.h"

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
    // What the caller writes through the archive may fail the stream.
    prv_Recheck();
    return m_ar;
}

bool ArchiveTokenWriter::prv_Ready()
{
    if (!m_out || !m_separatorKnown)
        return false;
    // Room for any one number or flag, or a text's length, with their blanks.
    if (m_used + 2 + kArchiveNumberChars > kBytes)
        prv_Flush();
    // Only a write can fail the stream, so it is looked at once after each.
    if (!m_direct && m_out->fail())
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    m_direct = true;
    return true;
}

void ArchiveTokenWriter::prv_Flush()
{
    if (m_used == 0)
        return;
    m_out->write(m_bytes, static_cast<std::streamsize>(m_used));
    m_used = 0;
    prv_Recheck();
}

ArchiveTokenWriter& ArchiveTokenWriter::operator<<(const std::string& v)
{
    // The archive writes a text as its length, a blank and its bytes.
    if (!prv_Direct(kArchiveNumberChars + 1) && !prv_Ready()) {
        m_ar << v;
        m_separatorKnown = true;
        prv_Recheck();
        return *this;
    }
    m_bytes[m_used++] = ' ';
    m_used = static_cast<size_t>(FormatArchiveNumber(m_bytes + m_used, static_cast<unsigned long>(v.size())) - m_bytes);
    m_bytes[m_used++] = ' ';
    if (v.size() <= kBytes - m_used) {
        std::memcpy(m_bytes + m_used, v.data(), v.size());
        m_used += v.size();
    } else {
        prv_Flush();
        m_out->write(v.data(), static_cast<std::streamsize>(v.size()));
        prv_Recheck();
    }
    return *this;
}

} // namespace crv::misc
