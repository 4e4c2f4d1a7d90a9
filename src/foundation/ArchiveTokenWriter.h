#pragma once
// Writes a record's numbers, flags and texts into its text archive as the archive would, token for token the
// same bytes, but gathered and handed to the stream in one write: the archive's per-token stream calls cost many
// times the numbers of the drill's set data. Without a stream lent by an ArchiveStreamScope every token goes
// through the archive. Objects (anything but numbers, flags and texts) always go through the archive; so does
// the first token of an archive made without its header, since only then is the separator before it known.

#include "foundation/ArchiveNumberPut.h"

#include <boost/archive/text_oarchive.hpp>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <type_traits>

namespace crv::misc {

class ArchiveTokenWriter {
public:
    explicit ArchiveTokenWriter(boost::archive::text_oarchive& ar);
    // Hands on what is gathered, unless an exception is on its way (the stream's failure shows on its next token).
    ~ArchiveTokenWriter();
    ArchiveTokenWriter(const ArchiveTokenWriter&) = delete;
    ArchiveTokenWriter& operator=(const ArchiveTokenWriter&) = delete;

    ArchiveTokenWriter& operator<<(bool v)
    {
        if (prv_Direct(1)) {
            m_bytes[m_used++] = ' ';
            m_bytes[m_used++] = v ? '1' : '0';
            return *this;
        }
        return prv_Through(v);
    }
    ArchiveTokenWriter& operator<<(int v) { return prv_Number(v, static_cast<long>(v)); }
    ArchiveTokenWriter& operator<<(long v) { return prv_Number(v, v); }
    ArchiveTokenWriter& operator<<(unsigned int v) { return prv_Number(v, static_cast<unsigned long>(v)); }
    ArchiveTokenWriter& operator<<(unsigned long v) { return prv_Number(v, v); }
    ArchiveTokenWriter& operator<<(float v) { return prv_Number(v, v); }
    ArchiveTokenWriter& operator<<(double v) { return prv_Number(v, v); }
    ArchiveTokenWriter& operator<<(const std::string& v);
    template <class T, class = std::enable_if_t<!std::is_arithmetic_v<T>>> ArchiveTokenWriter& operator<<(const T& v)
    {
        Archive() << v;
        return *this;
    }

    // The archive, for writing through it directly: what is gathered goes first.
    boost::archive::text_oarchive& Archive();
    // The archive written to, for knowing it only (nothing gathered is handed on).
    const boost::archive::text_oarchive& Target() const { return m_ar; }

private:
    static constexpr size_t kBytes = 1024;

    // True when a token of up to n characters and its blank go straight into the buffer: a stream is lent, the
    // separator is known, the stream was seen not failed since the last write to it, and there is room.
    bool prv_Direct(size_t n) const { return m_direct && m_used + 1 + n <= kBytes; }
    // v as the archive writes it, whose number facet writes text as the number's text.
    template <class T, class Text> ArchiveTokenWriter& prv_Number(T v, Text text)
    {
        if (prv_Direct(kArchiveNumberChars)) {
            m_bytes[m_used++] = ' ';
            m_used = static_cast<size_t>(FormatArchiveNumber(m_bytes + m_used, text) - m_bytes);
            return *this;
        }
        return prv_Through(v);
    }
    // A token that does not go straight into the buffer: after a flush or a look at the stream it may, else the
    // archive writes it.
    template <class T> ArchiveTokenWriter& prv_Through(T v)
    {
        if (prv_Ready())
            return *this << v;
        m_ar << v;
        m_separatorKnown = true;
        prv_Recheck();
        return *this;
    }
    // Makes room and looks at the stream as the archive does before every token (a failed stream takes nothing
    // more: this throws); false when tokens go through the archive.
    bool prv_Ready();
    // The stream must be looked at again before the next token goes into the buffer.
    void prv_Recheck() { m_direct = false; }
    void prv_Flush();

    boost::archive::text_oarchive& m_ar;
    std::ostream* m_out;
    bool m_separatorKnown = false;
    // A stream is lent, the separator is known and the stream was seen not failed since this writer's last write
    // to it (or the caller's through the archive).
    bool m_direct = false;
    size_t m_used = 0;
    int m_exceptions;
    char m_bytes[kBytes];
};

} // namespace crv::misc
