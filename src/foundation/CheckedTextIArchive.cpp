#include "foundation/CheckedTextIArchive.h"

#include <boost/archive/archive_exception.hpp>

namespace crv::misc {

void CheckedTextIArchive::vload(boost::archive::class_id_type& t)
{
    *This() >> t;
    const int id = t;
    if (id < -1 || id > m_classes)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unregistered_class);
}

void CheckedTextIArchive::vload(boost::archive::class_id_optional_type& t)
{
    *This() >> t;
    ++m_classes;
}

} // namespace crv::misc
