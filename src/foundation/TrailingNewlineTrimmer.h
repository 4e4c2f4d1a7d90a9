#pragma once
// An output stream buffer that passes everything on to another buffer except the newlines at the very end:
// a text archive ends its output with line ends that the drill file does not hold, and the file is written as
// it is made, so they cannot be taken off afterwards.

#include <streambuf>
#include <vector>

namespace crv::misc {

class TrailingNewlineTrimmer : public std::streambuf {
public:
    explicit TrailingNewlineTrimmer(std::streambuf& target);

protected:
    int_type overflow(int_type c) override;
    // A long run of bytes goes on as it is, not through the buffer.
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Hands on the buffered bytes, holding back a run of newlines at their end until more follows.
    bool prv_Pass();
    // Hands on bytes, after the newlines held back before them, holding back a run of newlines at their end.
    bool prv_PassOn(const char* begin, const char* end);

    std::streambuf& m_target;
    std::vector<char> m_block;
    size_t m_heldNewlines = 0;
};

} // namespace crv::misc
