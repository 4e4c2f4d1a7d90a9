#include "foundation/ArchiveBlock.h"

#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveReadBuffer.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ByteViewBuffer.h"

#include <boost/archive/archive_exception.hpp>

#include <istream>
#include <sstream>

namespace crv::misc {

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
    boost::archive::text_iarchive ar(in);
    const ArchiveStreamScope direct(ar, in);
    read(ar);
}

std::string WriteArchiveBlock(const std::function<void(boost::archive::text_oarchive&)>& write)
{
    std::ostringstream out;
    std::string text;
    WriteDrillArchive(out, [&](boost::archive::text_oarchive& ar) {
        write(ar);
        // Taken before the archive's end, which puts a line end after its records.
        text = out.str();
    });
    return text;
}

void ReadArchiveBlock(std::string_view block, const std::function<void(boost::archive::text_iarchive&)>& read)
{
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
