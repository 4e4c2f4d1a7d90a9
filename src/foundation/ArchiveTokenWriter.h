#pragma once
// Writes a record's numbers, flags and texts into its text archive as the archive would, token for token the
// same bytes, but gathered and handed to the stream in one write: the archive's per-token stream calls cost many
// times the numbers of the drill's set data. Without a stream lent by an ArchiveStreamScope every token goes
// through the archive. Objects (anything but numbers, flags and texts) always go through the archive; so does
// the first token of an archive made without its header, since only then is the separator before it known.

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

    ArchiveTokenWriter& operator<<(bool v);
    ArchiveTokenWriter& operator<<(int v);
    ArchiveTokenWriter& operator<<(long v);
    ArchiveTokenWriter& operator<<(unsigned int v);
    ArchiveTokenWriter& operator<<(unsigned long v);
    ArchiveTokenWriter& operator<<(float v);
    ArchiveTokenWriter& operator<<(double v);
    ArchiveTokenWriter& operator<<(const std::string& v);
    template <class T, class = std::enable_if_t<!std::is_arithmetic_v<T>>> ArchiveTokenWriter& operator<<(const T& v)
    {
        Archive() << v;
        return *this;
    }

    // The archive, for writing through it directly: what is gathered goes first.
    boost::archive::text_oarchive& Archive();

private:
    static constexpr size_t kBytes = 1024;

    // v as the archive writes it, whose number facet writes text as the number's text.
    template <class T, class Text> ArchiveTokenWriter& prv_Number(T v, Text text);
    // Room for a token of n characters after its blank; nullptr when the token goes through the archive.
    char* prv_Room(size_t n);
    void prv_Flush();

    boost::archive::text_oarchive& m_ar;
    std::ostream* m_out;
    bool m_separatorKnown = false;
    size_t m_used = 0;
    int m_exceptions;
    char m_bytes[kBytes];
};

} // namespace crv::misc
