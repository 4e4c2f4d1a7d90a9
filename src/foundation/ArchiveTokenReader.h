#pragma once
// Reads a record's numbers, flags and texts from its text archive as the archive would, straight from the
// unread bytes of the stream's buffer instead of one stream call per token: same values, and what the archive
// refuses is refused with the same exception. A token that does not lie whole in the buffer's block, and every
// token of a stream no ArchiveStreamScope lent, is read through the archive; so are objects.

#include <boost/archive/text_iarchive.hpp>

#include <ios>
#include <string>
#include <string_view>
#include <type_traits>

namespace crv::misc {

class ArchiveReadBuffer;

class ArchiveTokenReader {
public:
    explicit ArchiveTokenReader(boost::archive::text_iarchive& ar);

    ArchiveTokenReader& operator>>(bool& v);
    ArchiveTokenReader& operator>>(int& v);
    ArchiveTokenReader& operator>>(long& v);
    ArchiveTokenReader& operator>>(unsigned int& v);
    ArchiveTokenReader& operator>>(unsigned long& v);
    ArchiveTokenReader& operator>>(float& v);
    ArchiveTokenReader& operator>>(double& v);
    ArchiveTokenReader& operator>>(std::string& v);
    // A text as operator>> reads it, left where it lies when the stream's bytes stay put while it reads (then
    // storage is left alone); otherwise read into storage, which text then views.
    void ReadText(std::string_view& text, std::string& storage);
    template <class T, class = std::enable_if_t<!std::is_arithmetic_v<T>>> ArchiveTokenReader& operator>>(T& v)
    {
        m_ar >> v;
        return *this;
    }

    boost::archive::text_iarchive& Archive() { return m_ar; }

private:
    // The first byte of the next token, past the blanks the stream skips; nullptr when the token is read through
    // the archive.
    const char* prv_Token() const;
    // Read reads as the stream reads T (an int as a long, range-checked after).
    template <class Read, class T> ArchiveTokenReader& prv_Number(T& v);
    [[noreturn]] void prv_Refuse(const char* to);
    // The next text when it lies whole in the buffer, which is then past it; false (nothing taken) otherwise.
    bool prv_TextInBuffer(std::string_view& text);

    boost::archive::text_iarchive& m_ar;
    ArchiveReadBuffer* m_buffer = nullptr;
    std::istream* m_in;
    // The stream's state, reached once: through the stream it takes a look-up of its virtual base per token.
    const std::ios* m_state;
};

} // namespace crv::misc
