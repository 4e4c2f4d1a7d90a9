#include "foundation/ArchiveBlock.h"

#include "foundation/ArchiveHeader.h"
#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveReadBuffer.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ByteViewBuffer.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/PlainRecords.h"

#include <boost/archive/archive_exception.hpp>

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace crv::misc {

namespace {

// Writes into a string of its own, grown in place: a block is taken whole, with no copy of what was written,
// and a block whose size is known beforehand is written into memory reserved once.
class StringWriteBuffer : public std::streambuf {
public:
    explicit StringWriteBuffer(size_t sizeHint)
    {
        m_text.resize(std::max<size_t>(sizeHint, 256));
        setp(m_text.data(), m_text.data() + m_text.size());
    }
    size_t Written() const { return static_cast<size_t>(pptr() - pbase()); }
    // The first size bytes written.
    std::string Take(size_t size)
    {
        m_text.resize(std::min(size, Written()));
        setp(nullptr, nullptr);
        return std::move(m_text);
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        prv_Grow(1);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const auto count = static_cast<size_t>(n);
        if (static_cast<size_t>(epptr() - pptr()) < count)
            prv_Grow(count);
        std::memcpy(pptr(), s, count);
        prv_Advance(count);
        return n;
    }

private:
    void prv_Grow(size_t needed)
    {
        const size_t used = Written();
        m_text.resize(std::max(2 * m_text.size(), used + needed));
        setp(m_text.data(), m_text.data() + m_text.size());
        prv_Advance(used);
    }
    // pbump takes an int.
    void prv_Advance(size_t count)
    {
        constexpr size_t kStep = 1 << 30;
        for (; count > kStep; count -= kStep)
            pbump(static_cast<int>(kStep));
        pbump(static_cast<int>(count));
    }

    std::string m_text;
};

} // namespace

void WriteDrillArchive(std::ostream& out, const std::function<void(boost::archive::text_oarchive&)>& write)
{
    // Numbers in their shortest exact form: a third of the file's size and of the time to write it.
    out.imbue(ArchiveNumberLocale());
    boost::archive::text_oarchive ar(out);
    const ArchiveStreamScope direct(ar, out);
    write(ar);
}

void ReadDrillArchive(std::istream& in, const std::function<void(boost::archive::text_iarchive&)>& read)
{
    in.imbue(ArchiveNumberLocale());
    ReadNumbersInPlace(in);
    crv::misc::CheckedTextIArchive ar(in);
    const ArchiveStreamScope direct(ar, in);
    read(ar);
}

std::string WriteArchiveBlock(const std::function<void(boost::archive::text_oarchive&)>& write, size_t sizeHint)
{
    StringWriteBuffer buffer(sizeHint);
    std::ostream out(&buffer);
    size_t size = 0;
    WriteDrillArchive(out, [&](boost::archive::text_oarchive& ar) {
        write(ar);
        // What the archive's end puts after its records (a line end) is left out.
        out.flush();
        size = buffer.Written();
    });
    if (!out.good())
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    return buffer.Take(size);
}

void ReadArchiveBlock(std::string_view block, const std::function<void(boost::archive::text_iarchive&)>& read)
{
    // The library takes the length of the archive's signature from the bytes and allocates it.
    if (PlainRecordsOnly::Active() && !ArchiveHeader::Check(std::string(block.substr(0, 64))).ok)
        throw NotPlainRecords("a block of records that does not begin as an archive");
    ByteViewBuffer buffer(block.data(), block.size());
    std::istream in(&buffer);
    ReadDrillArchive(in, read);
    if (!in.good() && !in.eof())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    // Bytes past the records mean the block is not what its records say: the rest of it would be lost unseen.
    for (const char* p = buffer.Unread(); p != buffer.UnreadEnd(); ++p)
        if (!IsArchiveBlank(*p))
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::input_stream_error, "a block of records runs on past its records");
}

} // namespace crv::misc
