#include "foundation/ArchiveBlock.h"

#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ByteViewBuffer.h"

#include <boost/archive/archive_exception.hpp>

#include <istream>
#include <sstream>

namespace crv::misc {

std::string WriteArchiveBlock(const std::function<void(boost::archive::text_oarchive&)>& write)
{
    std::ostringstream out;
    out.imbue(ArchiveNumberLocale());
    std::string text;
    {
        boost::archive::text_oarchive ar(out);
        const ArchiveStreamScope direct(ar, out);
        write(ar);
        // Taken before the archive's end, which puts a line end after its records.
        text = out.str();
    }
    return text;
}

void ReadArchiveBlock(std::string_view block, const std::function<void(boost::archive::text_iarchive&)>& read)
{
    ByteViewBuffer buffer(block.data(), block.size());
    std::istream in(&buffer);
    in.imbue(ArchiveNumberLocale());
    ReadNumbersInPlace(in);
    {
        boost::archive::text_iarchive ar(in);
        const ArchiveStreamScope direct(ar, in);
        read(ar);
    }
    if (!in.good() && !in.eof())
        throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    // Bytes past the records mean the block is not what its records say: the rest of it would be lost unseen.
    for (const char* p = buffer.Unread(); p != buffer.UnreadEnd(); ++p)
        if (!(*p == ' ' || (*p >= '\t' && *p <= '\r')))
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::input_stream_error, "a block of records runs on past its records");
}

} // namespace crv::misc
