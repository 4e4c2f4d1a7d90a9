#pragma once
// Lets the drill's hot records reach the stream under their text archive while the archive that made the scope
// lives, so they can write or read a run of tokens at once instead of one stream call per token (the library
// keeps the stream to itself). A stream is lent only when the direct way gives the same text: its numbers go
// through this program's number facets and, for reading, its unread bytes lie in an ArchiveReadBuffer.

#include <iosfwd>

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

namespace crv::misc {

class ArchiveReadBuffer;

class ArchiveStreamScope {
public:
    // The stream must be the one the archive was made on; the scope must end before the archive does.
    ArchiveStreamScope(const boost::archive::text_oarchive& ar, std::ostream& out);
    ArchiveStreamScope(const boost::archive::text_iarchive& ar, std::istream& in);
    ~ArchiveStreamScope();
    ArchiveStreamScope(const ArchiveStreamScope&) = delete;
    ArchiveStreamScope& operator=(const ArchiveStreamScope&) = delete;

    // The stream lent for the archive on this thread, nullptr when none is (the records then write and read
    // token by token through the archive).
    static std::ostream* OutputOf(const boost::archive::text_oarchive& ar);
    static std::istream* InputOf(const boost::archive::text_iarchive& ar, ArchiveReadBuffer*& buffer);

private:
    const ArchiveStreamScope* prv_Find(const void* archive) const;

    const void* m_archive = nullptr;
    std::ostream* m_out = nullptr;
    std::istream* m_in = nullptr;
    ArchiveReadBuffer* m_buffer = nullptr;
    ArchiveStreamScope* m_outer = nullptr;
};

} // namespace crv::misc
