#pragma once
// Lets the drill's hot records reach the stream under their text archive while the archive that made the scope
// lives, so they can write or read a run of tokens at once instead of one stream call per token (the library
// keeps the stream to itself). A stream is lent only when the direct way gives the same text: its numbers go
// through this program's number facets and, for reading, its unread bytes lie in an ArchiveReadBuffer.

#include <boost/serialization/access.hpp>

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

    // The library puts a class's version before the first record of the class in an archive only, and keeps
    // nothing of a record whose class it never tracks: so once a record of such a class went through the library
    // in this archive, the next ones may be read or written by calling the class's own load and save with that
    // version, sparing the library's work per object for each of a drill's set data and motions. A record notes
    // its version when the library calls it (key: an address standing for the class); false when none was
    // noted, or when the archive made no scope.
    static void NoteVersion(const void* archive, const void* key, unsigned int version);
    static bool KnownVersion(const void* archive, const void* key, unsigned int& version);

private:
    const ArchiveStreamScope* prv_Find(const void* archive) const;

    struct Noted {
        const void* key;
        unsigned int version;
    };
    static constexpr int kNoted = 4;
    Noted m_noted[kNoted] {};
    int m_notedCount = 0;

    const void* m_archive = nullptr;
    std::ostream* m_out = nullptr;
    std::istream* m_in = nullptr;
    ArchiveReadBuffer* m_buffer = nullptr;
    ArchiveStreamScope* m_outer = nullptr;
};

// Reads record as `ar >> record` does, past the library once it framed one of the kind that key stands for in this
// archive (see ArchiveStreamScope::KnownVersion); the record's load notes its version.
template <class Archive, class Record> void ReadRecord(Archive& ar, Record& record, const void* key)
{
    unsigned int version = 0;
    if (ArchiveStreamScope::KnownVersion(&ar, key, version))
        boost::serialization::access::member_load(ar, record, version);
    else
        ar >> record;
}

// Writes record as `ar << record` does through out, an ArchiveTokenWriter of the archive, past the library in the
// same way: fields(out) writes what the record's save writes after the library's framing. A run of records written
// through one writer then reaches the stream a block at a time.
template <class Writer, class Record, class Fields>
void WriteRecord(Writer& out, const Record& record, const void* key, const Fields& fields)
{
    unsigned int version = 0;
    if (ArchiveStreamScope::KnownVersion(&out.Target(), key, version))
        fields(out);
    else
        out.Archive() << record;
}

} // namespace crv::misc
