#pragma once
// The library's text archive reader with the checks it leaves out on input it did not write (ArchiveRecordCheck):
// class and object numbers must name what the reader is loading. Records read through it as through a
// text_iarchive (it is one).

#include "foundation/ArchiveRecordCheck.h"

#include <boost/archive/text_iarchive.hpp>

#include <istream>

namespace crv::misc {

class CheckedTextIArchive : public boost::archive::text_iarchive {
public:
    explicit CheckedTextIArchive(std::istream& is, unsigned int flags = 0);

private:
    void vload(boost::archive::class_id_type& t) override;
    void vload(boost::archive::class_name_type& t) override;
    void vload(boost::archive::object_id_type& t) override;

    ArchiveRecordCheck m_check;
};

} // namespace crv::misc
