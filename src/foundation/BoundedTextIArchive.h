#pragma once
// A text archive reader for bytes from outside the program that this process reads itself: it refuses a string
// or collection length larger than the bytes left in the input before anything is allocated, so a crafted length
// ends in an archive error instead of a request for gigabytes, and class and object numbers must name what the
// reader is loading (ArchiveRecordCheck). It reads exactly what the library's text archive reads; records it reads
// must be instantiated for it.

#include "foundation/ArchiveRecordCheck.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>

#include <cstddef>
#include <istream>
#include <string>

namespace crv::misc {

class BoundedTextIArchive : public boost::archive::text_iarchive_impl<BoundedTextIArchive> {
public:
    // The input must be able to tell its length (a string stream, a file): lengths are checked against it.
    explicit BoundedTextIArchive(std::istream& is, unsigned int flags = 0);
    ~BoundedTextIArchive() override { }

    // The bytes between the read position and the end of the input (0 once the stream failed).
    size_t Remaining() const;

protected:
    friend class boost::archive::detail::interface_iarchive<BoundedTextIArchive>;
    friend class boost::archive::load_access;
    using boost::archive::text_iarchive_impl<BoundedTextIArchive>::load;
    void load(std::string& s);
    void load(std::wstring& s);
    // A length into a caller's buffer cannot be checked against the buffer, so these are refused.
    void load(char* s);
    void load(wchar_t* s);
    void load(boost::serialization::collection_size_type& count);

private:
    void vload(boost::archive::class_id_type& t) override;
    void vload(boost::archive::class_name_type& t) override;
    void vload(boost::archive::object_id_type& t) override;
    size_t prv_ReadLength(size_t bytesPerUnit);

    std::istream& m_in;
    std::streamoff m_end = 0;
    ArchiveRecordCheck m_check;
};

} // namespace crv::misc
