#pragma once
// The ways a reader's stream may hand it a text, for tests that must read the same through each: a string stream
// (one character at a time), one in-place block holding all of it (as a file's bytes are read), and in-place
// blocks of a few bytes (as a pipe may hand them over), so that tokens run across the blocks' ends.

#include "foundation/ArchiveReadBuffer.h"
#include "foundation/ByteViewBuffer.h"

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>

namespace crvtest {

class BlockReadBuffer : public crv::misc::ArchiveReadBuffer {
public:
    BlockReadBuffer(const std::string& bytes, size_t block)
        : m_bytes(bytes)
        , m_block(block)
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const size_t at = eback() ? static_cast<size_t>(egptr() - m_bytes.data()) : 0;
        if (at >= m_bytes.size())
            return traits_type::eof();
        char* first = m_bytes.data() + at;
        setg(first, first, first + std::min(m_block, m_bytes.size() - at));
        return traits_type::to_int_type(*first);
    }

private:
    std::string m_bytes;
    size_t m_block;
};

enum class ReadInput { StringStream, Whole, SmallBlocks };

// Calls parse with a stream over bytes of the given kind.
template <class Parse> void WithInput(const std::string& bytes, ReadInput input, size_t block, Parse parse)
{
    if (input == ReadInput::StringStream) {
        std::istringstream in(bytes);
        parse(in);
    } else if (input == ReadInput::Whole) {
        crv::misc::ByteViewBuffer view(bytes.data(), bytes.size());
        std::istream in(&view);
        parse(in);
    } else {
        BlockReadBuffer blocks(bytes, block);
        std::istream in(&blocks);
        parse(in);
    }
}

} // namespace crvtest
