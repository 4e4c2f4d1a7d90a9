#pragma once
// A stream buffer whose unread bytes lie in one block: the drill archives' number facet may then take a number
// straight from those bytes instead of one character at a time through the stream (most of a drill's text is
// numbers). A number running on past the block, or to the end of the input, is read the general way.

#include <cstddef>
#include <istream>
#include <streambuf>

namespace crv::misc {

class ArchiveReadBuffer : public std::streambuf {
public:
    const char* Unread() const { return gptr(); }
    const char* UnreadEnd() const { return egptr(); }
    // n is at most what lies between Unread() and UnreadEnd().
    void Consume(size_t n) { gbump(static_cast<int>(n)); }
    // True when the bytes it read stay where they are while the buffer lives (a refilled buffer overwrites them).
    virtual bool KeepsReadBytes() const { return false; }
};

// The classic table's blanks, the ones the stream skips before a token.
inline bool IsArchiveBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Lets the number facet of ArchiveNumberLocale read the stream's numbers in place, when the stream's buffer is an
// ArchiveReadBuffer (the stream must keep that buffer while it reads); nothing otherwise.
void ReadNumbersInPlace(std::istream& in);

} // namespace crv::misc
